# The web address ZELVANI_WEB_URL names the same files with and without its
# trailing "/".  cmake -DROOT=<source tree> -P check_web_address.cmake
include(${ROOT}/cmake/WebAddress.cmake)
set(cases
  "https://zelvani-ui.example.org/|https://zelvani-ui.example.org/screenshot-main.png"
  "https://zelvani-ui.example.org|https://zelvani-ui.example.org/screenshot-main.png"
  "https://example.org/zelvani-ui/|https://example.org/zelvani-ui/screenshot-main.png"
  "https://example.org/zelvani-ui|https://example.org/zelvani-ui/screenshot-main.png")
set(failed 0)
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 url)
  list(GET parts 1 want)
  zelvani_web_file_url("${url}" screenshot-main.png got)
  if(NOT got STREQUAL want)
    message(SEND_ERROR "${url}: the screenshot is at ${got}, want ${want}")
    set(failed 1)
  endif()
endforeach()
if(NOT failed)
  message("web addresses: the screenshot's address is right with and without a trailing /")
endif()
