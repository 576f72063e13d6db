// The codes the translator passes between its readers: dialects, where a
// type, condition, expression or query stands, and the kinds of blocks,
// names and statements. Included by sqlparser.h.
#pragma once

#include <cstdint>

// Dialect codes. The siblings are handled with the dialect they are named
// after wherever the two are tested together; the numbered ones have no
// closer name.
enum SqlDialect : int16_t {
  SQL_SQLSERVER = 1,
  SQL_ORACLE = 2,
  SQL_DB2 = 3,
  SQL_MYSQL = 4,
  SQL_POSTGRESQL = 5,
  SQL_SQLSERVER_SIBLING = 6,
  SQL_INFORMIX = 7,
  SQL_GREENPLUM = 8,
  SQL_DIALECT_9 = 9,
  SQL_TERADATA = 10,
  SQL_POSTGRESQL_SIBLING = 11,
  SQL_MYSQL_SIBLING = 12,
  SQL_DIALECT_13 = 13,
  SQL_DIALECT_14 = 14,
  SQL_DIALECT_15 = 15,
  SQL_DIALECT_16 = 16,
  SQL_MYSQL_SIBLING_2 = 17,
};

// Where a data type stands, passed to ParseDataType; only some converters
// look at it.
enum TypeContext : int {
  TYPE_CAST = 2,                  // CAST(x AS type), CONVERT(type, x)
  TYPE_CURSOR_PARAMETER = 3,      // parameter of a cursor declaration
  TYPE_FUNCTION_PARAMETER = 4,    // function parameter or RETURNS type
  TYPE_PROCEDURE_PARAMETER = 6,   // procedure parameter
  TYPE_DECLARATION = 8,           // column, variable, field or table-variable column
  TYPE_SECTION_VARIABLE = 10,     // variable of a declaration section
  TYPE_XML_CAST = 11,             // XMLSERIALIZE or XSLTRANSFORM target
  TYPE_ADDTYPE_BASE = 12,         // base type of sp_addtype
  TYPE_COLON_CAST = 14,           // type after the "::" operator
  TYPE_COLLECTION_ELEMENT = 15,   // element of a collection type, or SUBTYPE
  TYPE_LOCAL_FUNCTION_RETURN = 16,  // RETURN type of a function in a declaration section
  TYPE_ALIAS_BASE = 17,           // base type of CREATE TYPE t FROM base: a system type
};

// A routine parameter or return type.
inline bool IsParameterContext(TypeContext context) {
  return context == TYPE_FUNCTION_PARAMETER || context == TYPE_PROCEDURE_PARAMETER;
}

// Processing mode: normal, or the host-program pre-pass.
enum ParserMode : int16_t {
  MODE_NORMAL = 0,
  MODE_COBOL_HOST = 3,
};

// Output language; anything but SQL is never chosen in this system.
enum OutputLanguage : int16_t {
  LANGUAGE_SQL = 0,
  LANGUAGE_JAVA = 1,
  LANGUAGE_COBOL = 3,
  LANGUAGE_PLSQL_HOST = 4,  // COBOL mode for target Oracle
};

// Kinds of statement open around the one being read (the context stack).
enum ContextKind : int32_t {
  CONTEXT_NONE = 0,
  CONTEXT_SET = 1,
  CONTEXT_INSERT = 5,
  CONTEXT_QUERY = 7,
  CONTEXT_CREATE_TRIGGER = 9,
};

// Where a condition stands, passed through every nested condition reader.
enum ConditionKind : int {
  COND_IF = 1,
  COND_IF_EXPRESSION = 2,
  COND_CASE_WHEN = 3,
  COND_CHECK = 4,
  COND_JOIN_ON = 5,
  COND_WHERE = 6,
  COND_TRIGGER_WHEN = 7,
  COND_WHILE = 8,
  COND_UNTIL = 10,
  COND_HAVING = 11,
  COND_CREATE_RULE = 12,
  COND_BOOLEAN_ASSIGNMENT = 13,
  COND_CONNECT_BY = 14,
  COND_START_WITH = 15,
  COND_MERGE_ON = 16,
};

// The object the CREATE statement being read makes.
enum CreatedObject : int32_t {
  CREATED_NOTHING = 0,
  CREATED_TABLE = 4,
  CREATED_TEMPORARY_TABLE = 5,
  CREATED_INDEX = 6,
};

// The statement whose WHERE clause ParseWhereClause reads.
enum WhereOwner : int {
  WHERE_OF_OTHER = 0,
  WHERE_OF_UPDATE = 4,
  WHERE_OF_DELETE = 5,
};

// Where an expression stands in a chain of operators.
enum ExprMode : int {
  EXPR_NORMAL = 0,
  EXPR_CONCAT_RIGHT = 1,  // right-hand side of "||" or CONCAT
  EXPR_PLUS_RIGHT = 2,    // right-hand side of "+"
};

// The kind of body the block walker reads; it decides the words it stops at.
enum BlockKind : int {
  BLOCK_ROUTINE_BODY = 1,
  BLOCK_IF_BRANCH = 2,         // stops at ELSEIF, ELSIF, ELSE, ENDIF
  BLOCK_WHILE_BODY = 3,
  BLOCK_HANDLER_BODY = 4,
  BLOCK_CASE_BRANCH = 5,       // stops at WHEN, ELSE
  BLOCK_FOR_BODY = 6,
  BLOCK_LOOP_BODY = 7,
  BLOCK_REPEAT_BODY = 9,       // stops at UNTIL
  BLOCK_NESTED = 10,           // BEGIN ... END inside a body
  BLOCK_EXCEPTION_HANDLER = 11,  // stops at WHEN
  BLOCK_TRY = 12,              // stops at CATCH
  BLOCK_CATCH = 13,
  BLOCK_BEGIN_STATEMENT = 14,  // anonymous block after a bare BEGIN
};

// Where a query stands, passed to the query translator.
enum SelectKind : int {
  SELECT_STATEMENT = 0,          // a statement of its own
  SELECT_INSERT_SOURCE = 1,
  SELECT_CURSOR = 2,             // DECLARE CURSOR
  SELECT_OPEN_FOR = 3,
  SELECT_DERIVED_TABLE = 4,      // a query in FROM
  SELECT_SUBSELECT = 5,          // in an expression or in SET
  SELECT_AFTER_SET_OPERATOR = 6,  // after UNION, EXCEPT, INTERSECT
  SELECT_FOR_LOOP = 7,
  SELECT_IN = 8,                 // IN (query)
  SELECT_EXISTS = 9,             // EXISTS (query)
  SELECT_ASSIGNMENT_ITEM = 10,   // subquery of a select-list assignment
  SELECT_FOREACH = 11,
  SELECT_UPDATE_VALUE = 12,      // value of UPDATE ... SET
  SELECT_UPDATE_FROM = 13,       // derived table of UPDATE or DELETE ... FROM
  SELECT_JOINED = 14,            // joined subquery
  SELECT_CREATE_TABLE_AS = 15,
  SELECT_EXPORT = 16,
  SELECT_WITH_ITEM = 17,
  SELECT_VIEW = 18,
  SELECT_MERGE_SOURCE = 19,
};

// How a text of dynamic SQL begins, as far as the routine shows it: with a
// query whose rows T-SQL returns to the caller, with another statement, or
// out of sight (a parameter, a text built when the routine runs).
enum DynamicTextStart : uint8_t {
  DYNAMIC_TEXT_UNSEEN = 0,
  DYNAMIC_TEXT_QUERY = 1,
  DYNAMIC_TEXT_OTHER = 2,
};

// Identifier kinds for GetNextIdentToken and ConvertIdentifier.
enum IdentKind {
  IDENT_NAME = 0,
  IDENT_OBJECT = 1,
  IDENT_OPERAND = 2,
  IDENT_COLUMN = 3,
  IDENT_SET_TARGET = 4,
  IDENT_PARAMETER = 5,
  IDENT_VARIABLE = 6,
};

// What an object name read by GetNextIdentToken names. Inside a package body
// the name of the routine being created takes the package's name before its own.
enum NameRole : int {
  NAME_REFERENCE = 0,      // any other object name
  NAME_NEW_PROCEDURE = 1,  // CREATE PROCEDURE name
  NAME_NEW_FUNCTION = 2,   // CREATE FUNCTION name
};
