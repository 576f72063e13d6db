# Lets a test program start the TDS test server: pellador_use_tds_server(target)
function(pellador_use_tds_server target)
endfunction()
