/*
 * Adds the Captions page's extra controls under three setting rows. These are insert buttons and a
 * sample under the caption template, and a sample under the date format. The caption_language row
 * is only remembered, as the language its samples use. MakeAfter must see each row first, because
 * it records which rows matter. HeightAfter and PlaceAfter then find those rows by address and
 * size and place the controls, which are created with no size. Typing in either edit and Refresh
 * both rewrite the samples from what the edits currently hold.
 */
#include "studio/win32/pages/caption_tools.h"

#include <algorithm>

#include "base/wide_text.h"
#include "studio/core/caption_samples.h"
#include "studio/win32/pages/control_text.h"

namespace studio {

using base::Wide;

namespace {

// Sizes are in 96-DPI design pixels; kPartLeft is where the parts start, in line with the rows'
// edits.
constexpr int kInsertWidth = 52, kInsertGap = 4, kPartLeft = 196;
constexpr int kInsertRowHeight = 28, kSampleHeight = 20;

HWND MakeControl(HWND page, const wchar_t* className, const std::wstring& text, DWORD style, int& nextId) {
  // Each control takes the next id, so the ids of the parts follow those of the row they stand
  // under.
  return CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, page,
                         reinterpret_cast<HMENU>(INT_PTR(nextId++)), GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

void CaptionTools::MakeAfter(SettingRow& row, int& nextId) {
  const std::string_view name = row.Setting().Key().Name;
  if (name == "caption") {
    template_ = &row;
    for (const CaptionInsert& insert : CaptionInserts()) {
      inserts_.push_back(MakeControl(page_, WC_BUTTONW, Wide(insert.Text),
                                     BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP, nextId));
    }
    templateSample_ = MakeControl(page_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, nextId);
  } else if (name == "date_format") {
    dateFormat_ = &row;
    dateSample_ = MakeControl(page_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, nextId);
  } else if (name == "caption_language") {
    language_ = &row;
  }
}

int CaptionTools::SampleHeight(HWND sample, const win32common::DpiScale& scale, int width) const {
  // A sample that says why a template or format is not whole takes the lines it needs.
  return std::max(14, TextDesignHeight(sample, scale, SampleWidth(scale, width)));
}

int CaptionTools::SampleWidth(const win32common::DpiScale& scale, int width) {
  // `width` is in device pixels and is turned back into design pixels. At 150%, scale(96) is 144,
  // so 900 pixels become 600, leaving 600-196-8 = 396 for the sample. The max(1, …) keeps the
  // division away from zero.
  const int designWidth = width * 96 / std::max(1, scale(96));
  return std::max(0, designWidth - kPartLeft - 8);
}

int CaptionTools::HeightAfter(const SettingRow& row, const win32common::DpiScale& scale, int width) const {
  // For example, a template sample that wraps to 28 design pixels gives 28+20+28-14 = 62.
  if (&row == template_) return kInsertRowHeight + kSampleHeight + SampleHeight(templateSample_, scale, width) - 14;
  if (&row == dateFormat_) return kSampleHeight + SampleHeight(dateSample_, scale, width) - 14;
  return 0;
}

void CaptionTools::PlaceAfter(const SettingRow& row, const win32common::DpiScale& scale, int top, int width) const {
  const int sampleWidth = SampleWidth(scale, width);
  if (&row == template_) {
    for (size_t index = 0; index < inserts_.size(); ++index) {
      // Button i stands at 196 + i*56, so the third one, with index 2, starts at 308.
      win32common::Place(inserts_[index], scale.Rect(kPartLeft + int(index) * (kInsertWidth + kInsertGap), top - 4,
                                                      kInsertWidth, 23));
    }
    win32common::Place(templateSample_, scale.Rect(kPartLeft, top + kInsertRowHeight - 4, sampleWidth,
                                                   SampleHeight(templateSample_, scale, width)));
  } else if (&row == dateFormat_) {
    win32common::Place(dateSample_, scale.Rect(kPartLeft, top - 4, sampleWidth, SampleHeight(dateSample_, scale, width)));
  }
}

bool CaptionTools::OnCommand(HWND control, int code, bool& edited) {
  const auto insert = std::ranges::find(inserts_, control);
  if (insert != inserts_.end()) {
    // Any notification from an insert button is reported as handled, but only a click inserts
    // anything, and only when there is a template row.
    if (code != BN_CLICKED || template_ == nullptr) return true;
    HWND edit = template_->EditControl();
    const std::string field = CaptionInserts()[size_t(insert - inserts_.begin())].Text;
    // The field replaces the selection, or is inserted at the caret when nothing is selected; TRUE
    // lets the edit undo it.
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(field).c_str()));
    SetFocus(edit);
    const std::string before = template_->Setting().Text();
    template_->Commit();
    // The text is committed at once, and `edited` is set only when the committed value differs
    // from before. Inserting into a selection that already held that text reports no change.
    edited = template_->Setting().Text() != before;
    return true;
  }
  const bool typing = code == EN_CHANGE && ((template_ && control == template_->EditControl()) ||
                                            (dateFormat_ && control == dateFormat_->EditControl()));
  if (typing) ShowSamples();
  return typing;
}

void CaptionTools::Refresh(std::optional<size_t> entry) {
  entry_ = entry;
  ShowSamples();
}

void CaptionTools::ShowSamples() {
  if (template_ != nullptr) {
    const std::string line = samples_.TemplateLine(entry_, ControlText(template_->EditControl()));
    SetWindowTextW(templateSample_, Wide(line).c_str());
  }
  if (dateFormat_ != nullptr) {
    // Without a language row the date sample is written as for "en". The language is read from the
    // committed setting, while the formats are read from the edits as typed.
    const std::string language = language_ ? language_->Setting().Text() : "en";
    const std::string line = CaptionSamples::DateLine(ControlText(dateFormat_->EditControl()), language);
    SetWindowTextW(dateSample_, Wide(line).c_str());
  }
}

}  // namespace studio
