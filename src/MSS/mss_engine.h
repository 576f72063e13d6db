// The SQL Server instance the user works with: connection settings, state,
// version code and database list. One per process, owned by the converter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TK/tk_singl.h"

// Server version codes.
using mss_version = int32_t;
enum : mss_version {
  MSS_NOT_CONNECTED = 0,
  MSS_UNKNOWN = 1,
  MSS_7 = 2,
  MSS_2000 = 3,
  MSS_2005 = 4,
  MSS_2008 = 5,
  MSS_2010 = 6,
  MSS_2011 = 7,
  MSS_2012 = 8,
  MSS_2013 = 9,
  MSS_2014 = 10,
  MSS_2015 = 11,
  MSS_2016 = 12,
  MSS_2017 = 13,
  MSS_2018 = 14,
  MSS_2019 = 15,
  MSS_2020 = 16,
  MSS_2021 = 17,
  MSS_2022 = 18,
  MSS_AZURE = 100,
};

class mss_engine : public tk_singleton<mss_engine> {
 public:
  explicit mss_engine(int32_t no_co_init);
  ~mss_engine() override;

  static bool is_initialized() { return exists(); }
  void set_as_dbo(bool value);
  bool is_view_owned() const { return view_owned; }

  // Connecting to a server. Direct mode is not available on this platform
  // yet: each connect fails with a level-1 error that says so.
  void connect(const std::wstring& server, const std::wstring& login, const std::wstring& password);
  void connect_windows_auth(const std::wstring& server);
  bool database_exists(const std::wstring& name);

  mss_version version = MSS_NOT_CONNECTED;
  std::wstring server;
  std::wstring login;
  std::wstring password;
  bool connected = false;
  bool fast_load = true;
  bool windows_auth = false;
  bool unicode = true;
  int32_t no_co_init = 0;
  std::vector<std::wstring> databases;
  bool as_dbo = false;
  bool view_owned = true;
};

// Options read from and written to a profile; nothing else reads them.
struct mss_dump_options {
  mss_dump_options();
  bool insert_comments = true;
  bool create_database = false;
  bool create_table = true;
};
