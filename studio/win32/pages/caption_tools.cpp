#include "studio/win32/pages/caption_tools.h"

#include <algorithm>

#include "base/wide_text.h"
#include "builder/caption_text.h"
#include "builder/manifest.h"
#include "builder/path_text.h"
#include "studio/core/caption_samples.h"
#include "studio/win32/pages/control_text.h"

namespace studio {

using base::Wide;

namespace {

constexpr int kInsertWidth = 52, kInsertGap = 4, kPartLeft = 196;
constexpr int kInsertRowHeight = 28, kSampleHeight = 20;

// A caption's lines on one line of the page.
std::string OnOneLine(std::string text) {
  for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos;) text.replace(at, 1, " / ");
  return text;
}

HWND MakeControl(HWND page, const wchar_t* className, const std::wstring& text, DWORD style, int& nextId) {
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
    templateSample_ = MakeControl(page_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, nextId);
  } else if (name == "date_format") {
    dateFormat_ = &row;
    dateSample_ = MakeControl(page_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, nextId);
  } else if (name == "caption_language") {
    language_ = &row;
  }
}

int CaptionTools::PlaceAfter(const SettingRow& row, const win32common::DpiScale& scale, int top, int width) const {
  const int designWidth = width * 96 / std::max(1, scale(96));
  const int sampleWidth = std::max(0, designWidth - kPartLeft - 8);
  if (&row == template_) {
    for (size_t index = 0; index < inserts_.size(); ++index) {
      win32common::Place(inserts_[index], scale.Rect(kPartLeft + int(index) * (kInsertWidth + kInsertGap), top - 4,
                                                      kInsertWidth, 23));
    }
    win32common::Place(templateSample_, scale.Rect(kPartLeft, top + kInsertRowHeight - 4, sampleWidth, 14));
    return kInsertRowHeight + kSampleHeight;
  }
  if (&row == dateFormat_) {
    win32common::Place(dateSample_, scale.Rect(kPartLeft, top - 4, sampleWidth, 14));
    return kSampleHeight;
  }
  return 0;
}

bool CaptionTools::OnCommand(HWND control, int code, bool& edited) {
  const auto insert = std::ranges::find(inserts_, control);
  if (insert != inserts_.end()) {
    if (code != BN_CLICKED || template_ == nullptr) return true;
    HWND edit = template_->EditControl();
    const std::string field = CaptionInserts()[size_t(insert - inserts_.begin())].Text;
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(field).c_str()));
    SetFocus(edit);
    const std::string before = template_->Setting().Text();
    template_->Commit();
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

const showpack::Manifest& CaptionTools::Manifest() {
  // Reading the manifest looks at every picture file: once per text of the show, not per key.
  std::string text = document_.Text();
  if (!manifest_ || text != manifestText_) {
    manifest_.reset();
    manifest_ = document_.Manifest();
    manifestText_ = std::move(text);
  }
  return *manifest_;
}

void CaptionTools::ShowSamples() {
  // Only a page that shows needs them; it asks again when it is brought up.
  if (!IsWindowVisible(page_)) return;
  if (template_ != nullptr) {
    std::string text;
    try {
      const showpack::Manifest& manifest = Manifest();
      const std::optional<size_t> picture = PictureOfEntry(document_, manifest, entry_.value_or(0));
      if (!picture) {
        text = "Add pictures to see what the caption gives.";
      } else {
        const std::string name = showpack::Utf8OfPath(manifest.Pictures[*picture].File.filename());
        const std::string sample = CaptionSample(manifest, *picture, ControlText(template_->EditControl()));
        text = "For " + name + ": " + (sample.empty() ? "no caption" : OnOneLine(sample));
      }
    } catch (const std::exception& e) {
      // A template being typed that is not whole yet, or a manifest the reader refuses.
      text = e.what();
    }
    SetWindowTextW(templateSample_, Wide(text).c_str());
  }
  if (dateFormat_ != nullptr) {
    std::string text;
    try {
      const std::string language = language_ ? language_->Setting().Text() : "en";
      text = "For example: " + DateFormatSample(ControlText(dateFormat_->EditControl()), language);
    } catch (const std::exception& e) {
      text = e.what();
    }
    SetWindowTextW(dateSample_, Wide(text).c_str());
  }
}

}  // namespace studio
