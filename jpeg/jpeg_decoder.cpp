#include "jpeg/jpeg_decoder.h"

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
  // Which components a scan has coded so far, by component index; see TrackScans.
  bool scanned[MAX_COMPONENTS];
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

// Called while input is absorbed, before each step of a scan, once its header has been read.
// Notes which components the scan codes, and stops a file with too many scans: every scan
// costs a pass over the whole picture, so a file with thousands of tiny scans would take ages.
void TrackScans(j_common_ptr common) {
  const auto info = reinterpret_cast<j_decompress_ptr>(common);
  Decoder& decoder = DecoderOf(common);
  for (int i = 0; i < info->comps_in_scan; ++i) {
    decoder.scanned[info->cur_comp_info[i]->component_index] = true;
  }
  if (info->input_scan_number <= kMaxJpegScans) return;
  std::snprintf(decoder.message, sizeof decoder.message,
                "Progressive JPEG image has more than %d scans", kMaxJpegScans);
  std::longjmp(decoder.failure, 1);
}

// Whether the scans read so far sent every bit of every coefficient of component c. A
// sequential scan sends all of them for its components; for a progressive file libjpeg keeps,
// per coefficient, the lowest bit sent so far (-1 for none) in coef_bits.
bool IsComplete(const Decoder& decoder, int c) {
  const jpeg_decompress_struct& info = decoder.info;
  if (!info.progressive_mode) return decoder.scanned[c];
  for (int k = 0; k < DCTSIZE2; ++k) {
    if (info.coef_bits[c][k] != 0) return false;
  }
  return true;
}

// Whether the picture is whole, once jpeg_start_decompress has absorbed all input (it does so
// for a file of several scans; a single scan codes every component in full). A file cut between
// scans and closed with an end marker, or lacking a component's scans, decodes without a
// warning, the missing parts showing as flat grey or coarse blocks. Sets decoder.message if not.
bool IsComplete(Decoder& decoder) {
  if (!jpeg_has_multiple_scans(&decoder.info)) return true;
  for (int c = 0; c < decoder.info.num_components; ++c) {
    if (!IsComplete(decoder, c)) {
      std::snprintf(decoder.message, sizeof decoder.message,
                    "JPEG image is incomplete: scans are missing for component %d", c);
      return false;
    }
  }
  return true;
}

// Whether every component's quantisation table, as its scans used it, holds values of 1 and up.
// A zero is invalid: libjpeg takes it without a word and multiplies the coefficients by it, so
// the picture comes out washed grey. Sets decoder.message if not.
bool HasValidQuantTables(Decoder& decoder) {
  for (int c = 0; c < decoder.info.num_components; ++c) {
    const JQUANT_TBL* table = decoder.info.comp_info[c].quant_table;
    if (table == nullptr) continue;
    for (int k = 0; k < DCTSIZE2; ++k) {
      if (table->quantval[k] != 0) continue;
      std::snprintf(decoder.message, sizeof decoder.message,
                    "JPEG image has a zero in the quantisation table of component %d", c);
      return false;
    }
  }
  return true;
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
  if (decoder.info.arith_code) {
    std::snprintf(decoder.message, sizeof decoder.message,
                  "arithmetic-coded JPEG images are not supported");
    return false;
  }
  if (static_cast<long long>(decoder.info.image_width) * decoder.info.image_height >
      kMaxJpegPixels) {
    std::snprintf(decoder.message, sizeof decoder.message,
                  "JPEG image is too large (%u x %u pixels)", decoder.info.image_width,
                  decoder.info.image_height);
    return false;
  }
  decoder.info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&decoder.info);
  // The tables are those each component's first scan latched; all input has been absorbed for
  // a file of several scans, and a single scan codes every component.
  return IsComplete(decoder) && HasValidQuantTables(decoder);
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
  decoder.progress.progress_monitor = TrackScans;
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
