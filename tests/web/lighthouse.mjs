// Lighthouse's audit of the page with Debian's Chromium, as a phone sees it (its own mobile
// settings: a slow network and a CPU four times slower, simulated). Returns the scores of the
// categories, 0 to 100, and the audits that fell short, for measure.mjs and the audit test.
import {createRequire} from 'node:module';
import lighthouse from 'lighthouse';

export const lighthouseVersion = createRequire(import.meta.url)('lighthouse/package.json').version;

export const categories = ['performance', 'accessibility', 'best-practices'];

export async function audit(browser, url) {
  const port = Number(new URL(browser.wsEndpoint()).port);
  const {lhr} = await lighthouse(url, {port, output: 'json', logLevel: 'error',
                                       onlyCategories: categories});
  if (lhr.runtimeError) throw new Error(`Lighthouse: ${lhr.runtimeError.message}`);
  const scores = Object.fromEntries(
      categories.map((name) => [name, Math.round((lhr.categories[name].score ?? 0) * 100)]));
  const failing = Object.values(lhr.audits)
                      .filter((a) => a.score !== null && a.score < 0.9 &&
                                     a.scoreDisplayMode !== 'informative' &&
                                     a.scoreDisplayMode !== 'manual')
                      .map((a) => `${a.id} (${a.displayValue || a.score})`);
  const metric = (id) => lhr.audits[id]?.numericValue;
  return {scores, failing, metrics: {fcp: metric('first-contentful-paint'),
                                     lcp: metric('largest-contentful-paint'),
                                     tbt: metric('total-blocking-time'),
                                     cls: metric('cumulative-layout-shift')}};
}
