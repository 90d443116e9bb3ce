#pragma once
// The yardstick for the game's frames and start: a plain SDL program, as one would write it by
// hand with the same libraries, drawing a comparable screen through the same software renderer.
// Its still parts (the background pattern, the board and its cells) are drawn once into a
// texture; each frame copies that, then 24 dice (shadow, body, face) that all move, the bar's
// buttons, icons and labels, and presents.

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace quorvel {

class BareScene {
public:
    // Opens a window of this size on the current video driver and makes every texture.
    BareScene(int width, int height);
    ~BareScene();
    BareScene(const BareScene&) = delete;
    BareScene& operator=(const BareScene&) = delete;

    bool Ok() const { return renderer_ && font_; }
    // Draws and presents frame number `frame`.
    void Frame(int frame);

private:
    SDL_Texture* Keep(SDL_Texture* texture);

    int width_, height_;
    double scale_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    TTF_Font* font_ = nullptr;
    std::vector<SDL_Texture*> textures_;
    SDL_Texture* still_ = nullptr;
    SDL_Texture* shadow_ = nullptr;
    SDL_Texture* button_ = nullptr;
    std::vector<SDL_Texture*> bodies_, faces_, icons_, labels_;
    int boardX_ = 0, boardY_ = 0;
};

}  // namespace quorvel
