#include "engine/imgui/TextEditor.h"

#include <algorithm>
#include <cassert>

#include "engine/runtime/Clipboard.h"
#include "engine/runtime/MainThread.h"

namespace engine {

void TextEditor::SetText(std::string text) {
    assert(MainThread::IsMainThread());
    mText = std::move(text);
    mSelectIndex = mCursorIndex = mText.size();
}

void TextEditor::SelectAll() {
    mSelectIndex = 0;
    mCursorIndex = mText.size();
}

std::string TextEditor::SelectedText() const {
    const std::size_t from = std::min(mSelectIndex, mCursorIndex);
    return mText.substr(from, std::max(mSelectIndex, mCursorIndex) - from);
}

void TextEditor::Copy() {
    assert(MainThread::IsMainThread());
    if (mSelectIndex != mCursorIndex) Clipboard::SetText(SelectedText());
}

void TextEditor::Paste() {
    assert(MainThread::IsMainThread());
    const std::string pasted = Clipboard::Text();
    const std::size_t from = std::min(mSelectIndex, mCursorIndex);
    mText.replace(from, std::max(mSelectIndex, mCursorIndex) - from, pasted);
    mSelectIndex = mCursorIndex = from + pasted.size();
}

}  // namespace engine
