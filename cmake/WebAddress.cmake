# A file's address below the web address ZELVANI_WEB_URL, which may be given
# with or without its trailing "/".
function(zelvani_web_file_url web_url file_name out_var)
  string(REGEX REPLACE "/+$" "" folder "${web_url}")
  set(${out_var} "${folder}/${file_name}" PARENT_SCOPE)
endfunction()
