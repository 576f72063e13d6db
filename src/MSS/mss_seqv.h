// Sequences and views of the SQL Server writer: the statements that
// mss_writer_database's create_sequences and create_views send.
#pragma once

#include <string>

#include "UDB/udb_idx.h"

// "CREATE SEQUENCE <name> START WITH s INCREMENT BY i MINVALUE a MAXVALUE b[ CYCLE]".
std::wstring mss_create_sequence_text(const std::wstring& canonical_name, const udb_sequence& sequence);
// "IF OBJECT_ID('<name>') IS NOT NULL DROP VIEW <canonical name>".
std::wstring mss_drop_view_text(const std::wstring& name, const std::wstring& canonical_name);
