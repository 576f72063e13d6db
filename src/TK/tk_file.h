// Random-access files: every read and write names its own offset.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Open modes, as bits: `write` opens for writing too; with `create` as well
// the file is created or emptied. Without `write` an existing file is opened
// for reading, whether `create` is set or not.
enum class tk_open_mode : int {
  read = 0,
  write = 1,
  create = 2,
  create_write = write | create,
};

constexpr bool tk_has_mode(tk_open_mode mode, tk_open_mode bits) {
  return (static_cast<int>(mode) & static_cast<int>(bits)) == static_cast<int>(bits);
}

class tk_file {
 public:
  tk_file(const std::string& name, tk_open_mode mode);
  virtual ~tk_file();
  tk_file(const tk_file&) = delete;
  tk_file& operator=(const tk_file&) = delete;

  virtual void* get_at(uint64_t offset, void* data, uint64_t length) = 0;
  virtual uint8_t get_byte(uint64_t offset) = 0;
  virtual uint16_t get_word(uint64_t offset) = 0;
  virtual uint32_t get_dword(uint64_t offset) = 0;
  virtual bool eof();
  virtual void put_at(uint64_t offset, const void* data, uint64_t length) = 0;
  virtual uint64_t get_length() = 0;

  const std::string& name() const { return name_; }  // full path, made at construction
  tk_open_mode mode() const { return mode_; }

 protected:
  FILE* stream_ = nullptr;
  tk_open_mode mode_;
  std::string name_;
};

// Numbers are read in the platform's byte order.
class tk_stdio_file : public tk_file {
 public:
  tk_stdio_file(const std::string& name, tk_open_mode mode);

  void* get_at(uint64_t offset, void* data, uint64_t length) override;
  uint8_t get_byte(uint64_t offset) override;
  uint16_t get_word(uint64_t offset) override;
  uint32_t get_dword(uint64_t offset) override;
  // Pads with zero bytes up to an offset past the end; length 0 writes nothing.
  void put_at(uint64_t offset, const void* data, uint64_t length) override;
  uint64_t get_length() override;
};
