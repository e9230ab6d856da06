#pragma once
// The GUI's text editor behind a text field: its text, a selection, and copy and paste over the
// engine clipboard. Main thread only.
#include <cstddef>
#include <string>

namespace engine {

class TextEditor {
public:
    const std::string& text() const { return mText; }
    // Replaces the text; the cursor goes to its end and nothing is selected.
    void SetText(std::string text);
    void SelectAll();
    // The selected text; empty without a selection.
    std::string SelectedText() const;
    // Puts the selection on the clipboard; nothing without a selection.
    void Copy();
    // Replaces the selection (or inserts at the cursor) with the clipboard's text.
    void Paste();

private:
    std::string mText;
    std::size_t mSelectIndex = 0;  // the selection runs between these two byte positions
    std::size_t mCursorIndex = 0;
};

}  // namespace engine
