#pragma once
// How libjpeg's errors reach the reader and the writer: a fatal error jumps back to the call
// that ran libjpeg (which then reports failure), and warnings are not failures. Include after
// <jpeglib.h>.

#include <csetjmp>

struct JpegErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf jump;

  // Points info's error handling here.
  jpeg_error_mgr* install() {
    jpeg_error_mgr* errors = jpeg_std_error(&manager);
    manager.error_exit = [](j_common_ptr info) {
      std::longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->jump, 1);
    };
    // Warnings (such as data ending early, which then reads as grey) are not failures.
    manager.emit_message = [](j_common_ptr, int) {};
    return errors;
  }
};
