/*
 * Builds both windows inside a chosen working directory and puts the old directory back when
 * destroyed.
 */
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <filesystem>
#include <memory>

#include "qt_platform/application.h"
#include "qt_ui/about.h"
#include "qt_ui/main_window.h"

// The program's two windows, made as the program makes them, in the folder of
// the generated pictures.
class ProgramWindows {
 public:
  explicit ProgramWindows(const std::filesystem::path& picture_dir = LUKOMORYE_BINARY_DIR
                          "/pictures")
      : previous_dir_(std::filesystem::current_path()) {
    // Set before the windows are made, so that relative paths they open resolve here; it affects
    // the whole process.
    std::filesystem::current_path(picture_dir);
    QCoreApplication::setApplicationName(QStringLiteral("ORMI"));
    form2_ = std::make_unique<TForm2>();
    form4_ = std::make_unique<TForm4>(form2_.get());
  }
  ~ProgramWindows() {
    // The reverse of construction: form4_ was given a pointer to form2_, so it must go first.
    form4_.reset();
    form2_.reset();
    std::filesystem::current_path(previous_dir_);
  }
  TForm2& Main() { return *form2_; }
  TForm4& About() { return *form4_; }

 private:
  std::filesystem::path previous_dir_;
  std::unique_ptr<TForm2> form2_;
  std::unique_ptr<TForm4> form4_;
};
