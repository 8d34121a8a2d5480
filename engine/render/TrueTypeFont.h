#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Ref.h"

namespace sprout {

class Image;

// A TrueType font at one size: a resource like textures and bitmap fonts, cached by (file, size)
// and purged with them (the director's purge drops every font no label holds). Files are found
// through the search paths, then as given.
//
// The default font is the one setDefaultFile() names (the program sets it from a setting), or
// else DejaVu Sans as the build found it on this system. A font that cannot be opened is
// reported once per file, and labels fall back to the default font; without that either, text
// is not drawn.
class TrueTypeFont : public Ref {
  public:
    enum class Align { Left, Center, Right };

    ~TrueTypeFont() override;

    // The cached font, opened on first use; null (logged once per file) when it cannot be opened.
    static TrueTypeFont* getOrLoad(const std::string& file, int size);
    // The default font at `size`; null when it cannot be opened.
    static TrueTypeFont* getDefault(int size);
    static void setDefaultFile(const std::string& file);
    static std::string getDefaultFile();

    // Drops every cached font that nobody else holds (the director's purge calls this).
    static void purgeUnused();
    static size_t getCachedCount();

    int getSize() const { return size_; }
    const std::string& getFile() const { return file_; }
    // The distance between two lines' baselines, in pixels.
    int getLineSkip() const;
    // Draws UTF-8 `text` white on transparent into `out` (RGBA, rows from the top), wrapped at
    // word boundaries to `wrapWidth` pixels (0: only at newlines), each line aligned as asked.
    // False, with a log line, when the text cannot be drawn.
    bool render(const std::string& text, int wrapWidth, Align align, Image& out) const;

  private:
    TrueTypeFont(void* font, std::string file, int size);

    void* font_;  // TTF_Font*
    std::string file_;
    int size_;
};

}  // namespace sprout
