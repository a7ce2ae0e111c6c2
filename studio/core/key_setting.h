#pragma once
// The settings pages' model: one KeySetting per control, made from the engine's key table
// (page, label, control, unit, range, choices, help, default), reading the open show's value
// and writing a new one through the table's checks. A refused value leaves the show as it was
// and comes back as the reason, for the page to show beside its control.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "builder/manifest.h"
#include "raster/bitmap.h"
#include "studio/core/show_document.h"

namespace studio {

// The pages of settings, in the order the Studio shows them. The Effects page has its own
// controls (effect_preview.h); an Advanced page may list every key (AdvancedSettings).
struct SettingsPage {
  showpack::KeyPage Page;
  std::string_view Title;
};
std::span<const SettingsPage> SettingsPages();

class KeySetting {
 public:
  KeySetting(ShowDocument& document, const showpack::ManifestKey& key) : document_(&document), key_(&key) {}

  const showpack::ManifestKey& Key() const { return *key_; }
  std::string_view Label() const { return key_->Shown.Label; }
  showpack::KeyControl Control() const { return key_->Shown.Control; }
  std::string_view Unit() const { return key_->Shown.Unit; }
  std::string_view Help() const { return key_->Help; }
  std::string_view Default() const { return key_->Default; }
  int32_t Low() const { return key_->Low; }
  int32_t High() const { return key_->High; }

  // The value as the manifest holds it, or the default where it holds none.
  std::string Text() const;
  // Whether the manifest writes the key (else its default applies).
  bool Written() const;
  // Why the manifest reader would refuse the value standing now (a hand-edited manifest, a
  // picture since deleted); empty when it is fine or the key is not written.
  std::string Problem() const;

  // Typed reads; nothing where the value standing now is not of the control's form.
  std::optional<int32_t> Number() const;  // Number, GradientStyle
  std::optional<bool> YesNo() const;
  std::optional<raster::ColorRef> Colour() const;
  // Picture and OutputFile: the file, resolved against the show's folder; empty when none.
  std::filesystem::path File() const;

  // Choice: the key table's choices; a value the manifest holds that is none of them comes
  // first, as it stands, so the drop-down can show it.
  std::vector<showpack::KeyChoice> Choices() const;
  // The current value's place in Choices().
  size_t ChoiceIndex() const;

  // Writes through the key table's checks. Each returns the reason a value was refused (the
  // show then unchanged), or an empty text when it was taken.
  std::string Set(std::string_view text);
  std::string SetNumber(int32_t number);
  std::string SetYesNo(bool yes);
  std::string SetColour(raster::ColorRef colour);
  std::string SetChoice(size_t index);
  std::string SetFile(const std::filesystem::path& file);
  // Removes the key from the manifest: the default applies.
  void Reset();

 private:
  ShowDocument* document_;
  const showpack::ManifestKey* key_;
};

// The settings of one page, in the key table's order.
std::vector<KeySetting> PageSettings(ShowDocument& document, showpack::KeyPage page);
// Every key of the manifest that is not a list, for a page of raw keys.
std::vector<KeySetting> AdvancedSettings(ShowDocument& document);

}  // namespace studio
