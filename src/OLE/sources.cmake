# pellador_ole: the value types, dates, GUID texts and the conversions
# between them.
add_library(pellador_ole STATIC
  src/OLE/ole_auto.cpp
  src/OLE/ole_conv.cpp
  src/OLE/ole_date.cpp
  src/OLE/ole_guid.cpp
  src/OLE/ole_var.cpp
)
target_link_libraries(pellador_ole PUBLIC pellador_tk)
