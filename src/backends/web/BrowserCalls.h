#pragma once
// The JavaScript half of the web back end (library_web.js), as C functions. Strings go in as
// UTF-8; a string that comes back was allocated with malloc and is the caller's to free.

#include <cstddef>

extern "C" {

// --- The page and its frames ---
// Listens to the page's pointer, keys and size, and asks for the first frame once every
// sprite handed over so far has been decoded.
void qv_page_start();
// Asks the browser for one animation frame, if none is asked for already.
void qv_page_request_frame();
// Calls callback(argument) in a task of its own, as soon as the page is free.
void qv_page_next_task(void (*callback)(void*), void* argument);
// 1 when the player asked the system for less motion, else 0.
int qv_page_prefers_reduced_motion();

// --- Sprites ---
// Hands the browser one sprite's SVG text; it decodes it and draws it from then on.
void qv_sprite_add(const char* name, const char* svg, size_t length);
// How many of the sprites handed over the browser is still decoding.
int qv_sprites_pending();
// 1 when the sprite can be drawn (or will never be: unknown, or not a readable SVG); else 0,
// and the browser decodes it now and asks for a repaint when it has.
int qv_sprite_ready(const char* name);

// --- Painting ---
// Each command's frame is the canvas transform (a, b, c, d, e, f) that maps the command's
// own rectangle, y down from its upper-left corner, onto canvas pixels.
void qv_paint_begin(int width, int height, float r, float g, float b);
void qv_paint_shape(int shape, float a, float b, float c, float d, float e, float f, float width,
                    float height, float radius, float thickness, float red, float green, float blue,
                    float alpha);
// From here on, until the next call, nothing is painted outside this box of canvas pixels
// (on), or it is painted everywhere (off).
void qv_paint_clip(int on, float left, float top, float width, float height);
// Frame in pixels; the sprite is rasterised at pixelWidth × pixelHeight when tinted.
void qv_paint_sprite(const char* name, float a, float b, float c, float d, float e, float f,
                     float width, float height, int pixelWidth, int pixelHeight, float red,
                     float green, float blue, float alpha);
// Frame in pixels; the text is centred vertically, aligned 0 left, 1 centre, 2 right, and set
// smaller when it is wider than the rectangle.
void qv_paint_text(const char* text, float a, float b, float c, float d, float e, float f,
                   float width, float height, float fontPixels, int align, float red, float green,
                   float blue, float alpha);

// --- Storage (localStorage) ---
// Every stored entry whose key starts with `prefix` as a JSON object of key (prefix removed)
// to stored text, or null when the page may not use the storage.
char* qv_storage_read_all(const char* prefix);
// 0 when written, 1 when the storage is full, 2 when the page may not use it.
int qv_storage_write(const char* key, const char* value);
int qv_storage_remove(const char* key);

// --- Sound (WebAudio) ---
// 1 when the browser has WebAudio, else 0; the page makes the context at the player's first
// gesture.
int qv_audio_open();
// Keeps a copy of the samples; an empty clip plays as silence.
void qv_audio_add_clip(const char* name, const float* samples, size_t count, int sampleRate);
// 0 when no clip has that name.
int qv_audio_play(const char* name, float volume, float pitch);
void qv_audio_master(float volume);

// --- Reminders and links ---
// Hands the service worker the reminder it is to show while the page is closed, as JSON
// ({"title", "text", "icon", "fireTime"} with the time in seconds since the epoch), or none
// when empty.
void qv_reminder_publish(const char* json);
// Closes the game's notifications that are shown now.
void qv_notifications_close_shown();
void qv_open_url(const char* url);
// Offers the text to the browser's share sheet where it has one, else puts it on the
// clipboard.
void qv_share_text(const char* text);
// The page address's "daily" parameter (?daily=YYYY-MM-DD), or null when it has none.
char* qv_page_daily();
}
