#pragma once

#include <string>
#include <string_view>

#include "stage/spin_edit.h"

namespace web {

// The speed field on the page: an <input> with two arrow buttons, whose
// events page.js forwards here. The input holds the text; page.js reports
// every change of it with SetFieldText.
class SpinEdit final : public stage::SpinEdit {
 public:
  SpinEdit();

  std::string TextUtf8() const override { return text_; }
  void SetFieldText(std::string_view text) { text_ = text; }

 private:
  void SetTextUtf8(std::string_view text) override;

  std::string text_;
};

}  // namespace web
