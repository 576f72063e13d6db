# Sources of pellador_direct in this folder: the value types, dates, GUID texts
# and the conversions between them.
target_sources(pellador_direct PRIVATE
  src/OLE/ole_auto.cpp
  src/OLE/ole_conv.cpp
  src/OLE/ole_date.cpp
  src/OLE/ole_guid.cpp
  src/OLE/ole_var.cpp
)
