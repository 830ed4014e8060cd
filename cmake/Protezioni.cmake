# The hardening Debian builds its packages with (dpkg-buildflags, plus bindnow and
# PIE): the programs read numbers typed by anyone. Before the targets, so that it
# reaches every object linked into them.
option(NUMERELLO_PROTEZIONI "Stack protector, _FORTIFY_SOURCE, PIE, full RELRO" ON)
if(NUMERELLO_PROTEZIONI)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong)
  # The fortified functions need the optimiser; glibc warns without it.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
