// Host-language output: Java (JDBC) code and SQL embedded in COBOL programs.
#pragma once

#include <cstdint>
#include <vector>

#include "sqlparser/sqlparser.h"

class JavaOutput {
 public:
  explicit JavaOutput(SqlParser* owner) : owner_(owner) {}
  // The text from first to last as a Java string spread over its lines.
  void SplitStringLiteral(Token* first, Token* last);
  // Java class of a SQL type name; null for a null name.
  static const char* GetJavaType(const char* type);
  static void AddOutSuffix(Token* t);

 private:
  SqlParser* owner_;
};

// The COBOL host-program pre-pass: divisions, data items and the embedded SQL.
class CobolConverter {
 public:
  CobolConverter() = default;
  CobolConverter(const CobolConverter&) = delete;
  CobolConverter& operator=(const CobolConverter&) = delete;

  SqlParser* owner = nullptr;
  int16_t source = 0;
  int16_t target = 0;
  int16_t language = 0;

  bool ParseDivision(Token* first);
  Token* ConvertHostVariable(Token* t);
  void Reset();

 private:
  // One clause-bearing item of a record: (level, name, type, length, last).
  struct Item {
    Token* level;
    Token* name;
    Token* type;
    Token* length;
    Token* last;
  };
  using ItemList = std::vector<Item>;

  bool ParseIdentificationDivision(Token* identification);
  bool ParseInputOutputSection(Token* section);
  bool ParseFileSection(Token* file);
  bool ParseWorkingStorageSection(Token* section);
  bool ParseLinkageSection(Token* section);
  bool ParseProcedureDivision(Token* procedure);
  bool ParseCopy(Token* copy);
  bool ParseExecSql(Token* exec);
  bool ParseSectionEntries(bool parameters);
  Token* ParseDataItems(bool parameters, Token* enclosing_group, ItemList* items);
  void ParseItemClauses(bool parameters, Token* level, Token* name, ItemList* items);
  Token* ParseGroupItem(bool parameters, Token* enclosing_group, Token* level, Token* name, Token* dot);
  void ParsePicture(Token* pic, Token** type, Token** length, Token** last);
  void ParseStatements(bool in_if);
  bool ParseMove(Token* move);
  bool RemovesHeaders() const;
  bool PlSql() const;
  void RemoveHeader(Token* first, Token* last);

  Token* first_item_ = nullptr;
  bool db2_program_ = false;
  Token* identification_ = nullptr;
  Token* program_name_ = nullptr;
  TokenRefList using_parameters_;
  TokenTupleList parameter_types_;
};
