// XPath texts of the T-SQL xml methods made fit for PostgreSQL's xpath():
// the string value of a node, a node's own context and a default namespace.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xpath_text {

// Whether the path selects elements (its last step names an element, "."
// or "*"), not attributes, text nodes or the value of a function.
bool EndsWithElementStep(std::string_view path);

// The path of .value(): for elements, their text nodes ("/text()" added).
std::string ValuePath(std::string_view path);

// A path read from a node of .nodes(): PostgreSQL takes the node as a
// document whose root element is the node, so a relative path starts at
// "/*". An absolute path and a "..", which has no match there, stay.
std::string FromNodeContext(std::string_view path);

// Each element name without a prefix takes `prefix`, as a DEFAULT
// namespace of WITH XMLNAMESPACES asks; attributes, functions, axes and
// prefixed names stay.
std::string WithDefaultPrefix(std::string_view path, std::string_view prefix);

// The SQL type PostgreSQL casts the text of .value(path, 'type') to; an
// empty text for a type not known.
std::string ValueType(std::string_view type);

// ARRAY[ARRAY['p', 'uri'], ...] for xpath()'s third argument; empty for none.
std::string NamespaceArray(const std::vector<std::pair<std::string, std::string>>& namespaces);

// The text of a string literal as written ('it''s', N'x'): without N, its
// quotes and doubled quotes.
std::string LiteralText(std::string_view literal);

// A string literal of `text`.
std::string Literal(std::string_view text);

}  // namespace xpath_text
