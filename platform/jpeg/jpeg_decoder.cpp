#include "platform/jpeg/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared first.
#include <string>

#include <jpeglib.h>

namespace {

// All the state of one decode, in plain C data. libjpeg reports failures through the callbacks
// below, which longjmp back to the setjmp in Start or ReadRows. Nothing between them and libjpeg
// has a destructor, so the jump skips none, and no C++ exception ever crosses libjpeg's frames.
// The row pointer lives here rather than in a local so that no local changes after setjmp.
struct Decoder {
  jpeg_decompress_struct info;
  jpeg_error_mgr error;
  jpeg_progress_mgr progress;
  std::jmp_buf failure;
  char message[JMSG_LENGTH_MAX];
  JSAMPROW row;
};

Decoder& DecoderOf(j_common_ptr info) {
  return *static_cast<Decoder*>(info->client_data);
}

// Replaces libjpeg's error_exit, which would end the process.
[[noreturn]] void ExitWithError(j_common_ptr info) {
  Decoder& decoder = DecoderOf(info);
  (*info->err->format_message)(info, decoder.message);
  std::longjmp(decoder.failure, 1);
}

// Warnings (level −1) mean corrupt or truncated data, which libjpeg would otherwise patch over
// with grey; they fail like errors. Trace messages (levels 0 and up) are dropped.
void EmitMessage(j_common_ptr info, int level) {
  if (level < 0) ExitWithError(info);
}

// Called while input is absorbed: every scan costs a pass over the whole picture, so a file with
// thousands of tiny scans would take ages to decode.
void LimitScans(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMaxJpegScans) return;
  Decoder& decoder = DecoderOf(info);
  std::snprintf(decoder.message, sizeof decoder.message,
                "Progressive JPEG image has more than %d scans", kMaxJpegScans);
  std::longjmp(decoder.failure, 1);
}

// Reads the header and starts decompression into RGB. Returns false, with decoder.message set,
// if anything fails.
bool Start(Decoder& decoder, const unsigned char* data, unsigned long size) {
  if (setjmp(decoder.failure)) return false;
  jpeg_create_decompress(&decoder.info);
  // Creation clears everything but the error manager and client data.
  decoder.info.progress = &decoder.progress;
  jpeg_mem_src(&decoder.info, data, size);
  jpeg_read_header(&decoder.info, TRUE);
  if (static_cast<long long>(decoder.info.image_width) * decoder.info.image_height >
      kMaxJpegPixels) {
    std::snprintf(decoder.message, sizeof decoder.message,
                  "JPEG image is too large (%u x %u pixels)", decoder.info.image_width,
                  decoder.info.image_height);
    return false;
  }
  decoder.info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&decoder.info);
  return true;
}

// Decodes all rows into pixels (output_height rows, stride bytes apart). Returns false, with
// decoder.message set, if anything fails.
bool ReadRows(Decoder& decoder, unsigned char* pixels, qsizetype stride) {
  if (setjmp(decoder.failure)) return false;
  while (decoder.info.output_scanline < decoder.info.output_height) {
    decoder.row = pixels + decoder.info.output_scanline * stride;
    jpeg_read_scanlines(&decoder.info, &decoder.row, 1);
  }
  jpeg_finish_decompress(&decoder.info);
  return true;
}

// Frees libjpeg's memory however the decode ends; safe on a decoder never created.
class DestroyOnExit {
 public:
  explicit DestroyOnExit(Decoder& decoder) : decoder_(decoder) {}
  DestroyOnExit(const DestroyOnExit&) = delete;
  DestroyOnExit& operator=(const DestroyOnExit&) = delete;
  ~DestroyOnExit() { jpeg_destroy_decompress(&decoder_.info); }

 private:
  Decoder& decoder_;
};

[[noreturn]] void Throw(const char* reason) {
  throw JpegError(std::string("Cannot decode JPEG image: ") + reason);
}

}  // namespace

QImage DecodeJpeg(const QByteArray& bytes) {
  Decoder decoder{};
  decoder.info.err = jpeg_std_error(&decoder.error);
  decoder.error.error_exit = ExitWithError;
  decoder.error.emit_message = EmitMessage;
  decoder.progress.progress_monitor = LimitScans;
  decoder.info.client_data = &decoder;
  const DestroyOnExit destroy(decoder);

  if (!Start(decoder, reinterpret_cast<const unsigned char*>(bytes.constData()),
             static_cast<unsigned long>(bytes.size()))) {
    Throw(decoder.message);
  }
  QImage image(static_cast<int>(decoder.info.output_width),
               static_cast<int>(decoder.info.output_height), QImage::Format_RGB888);
  if (image.isNull()) Throw("out of memory");
  if (!ReadRows(decoder, image.bits(), image.bytesPerLine())) Throw(decoder.message);
  return image;
}
