// Random-access files: every read and write names its own offset.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Open modes: bit 1 opens for writing; with bit 2 too (mode 3) the file is
// created or emptied. Without bit 1 an existing file is opened for reading.
class tk_file {
 public:
  tk_file(const std::string& name, int mode);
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
  int mode() const { return mode_; }

 protected:
  FILE* stream_ = nullptr;
  int mode_;
  std::string name_;
};

// Numbers are read in the platform's byte order.
class tk_stdio_file : public tk_file {
 public:
  tk_stdio_file(const std::string& name, int mode);

  void* get_at(uint64_t offset, void* data, uint64_t length) override;
  uint8_t get_byte(uint64_t offset) override;
  uint16_t get_word(uint64_t offset) override;
  uint32_t get_dword(uint64_t offset) override;
  // Pads with zero bytes up to an offset past the end; length 0 writes nothing.
  void put_at(uint64_t offset, const void* data, uint64_t length) override;
  uint64_t get_length() override;
};
