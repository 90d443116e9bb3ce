#pragma once
// The yardstick for the game's frames and start: a plain SDL program, as one would write it by
// hand with the same libraries and the same software renderer, drawing a comparable screen and
// doing in each frame the pixel work of the game's median frame. Its still parts (the
// background pattern, the board and its cells) are drawn once into a texture. Its first frame
// copies that, draws every die and the bar's buttons, icons and labels, and presents the
// window. Every later frame draws again, as the game's do, only round the dice that move (three
// of them, a few pixels a frame): the still texture's piece under each, then the die's shadow,
// body and face blended over it, and presents those rectangles alone. What it writes is counted
// as the game's renderer counts it.

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace quorvel {

class BareScene {
public:
    // Pixels written (copied or filled) and of them blended, and the draw calls, of a frame.
    struct Work {
        long long written = 0;
        long long blended = 0;
        int calls = 0;
    };

    // Opens a window of this size on the current video driver and makes every texture.
    BareScene(int width, int height);
    ~BareScene();
    BareScene(const BareScene&) = delete;
    BareScene& operator=(const BareScene&) = delete;

    bool Ok() const { return renderer_ && font_ && still_; }
    // The whole screen, presented.
    void FirstFrame();
    // Frame number `frame` (from 1) after the first: drawn where the moving dice were and are.
    void Frame(int frame);
    const Work& LastWork() const { return work_; }

private:
    SDL_Texture* Keep(SDL_Texture* texture);
    // Where die `i` stands in frame `frame`, its shadow included.
    SDL_Rect DieRect(int i, int frame) const;
    // The die's shadow, body and face, within the clip `within`.
    void DrawDie(int i, int frame, const SDL_Rect& within);
    void Copy(SDL_Texture* texture, const SDL_Rect* from, int x, int y, const SDL_Rect& within,
              bool blended);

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
    Work work_;
};

}  // namespace quorvel
