#pragma once
// Which SDL renderer draws the window. Auto takes the accelerated one where the machine has a
// graphics processor and its driver draws with it, and the software one otherwise: a GL that
// rasterises on the processor (llvmpipe and its kin) is slower at this game's flat shapes than
// SDL's own software renderer, and costs a GL context's memory and start besides.

#include <optional>
#include <string_view>

namespace quorvel {

enum class RendererChoice { Auto, Software, Accelerated };

// "auto", "software" or "accelerated"; none for anything else.
inline std::optional<RendererChoice> RendererChoiceNamed(std::string_view name) {
    if (name == "auto") return RendererChoice::Auto;
    if (name == "software") return RendererChoice::Software;
    if (name == "accelerated") return RendererChoice::Accelerated;
    return std::nullopt;
}

}  // namespace quorvel
