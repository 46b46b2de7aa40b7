# Run by CPack once the .deb is made: its three members (debian-binary, control.tar.gz,
# data.tar.gz) carry the modes that the umask gave them, in their ar headers. Each is set to
# 100644, as dpkg-deb writes it, so that the package does not depend on the umask. An ar header
# is 60 bytes: name 16, time 12, owner 6, group 6, mode 8, size 10, end 2; members are padded to
# an even length.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  file(SIZE "${deb}" end)
  set(at 8) # after "!<arch>\n"
  while(at LESS end)
    math(EXPR size_at "${at} + 48")
    file(READ "${deb}" size OFFSET ${size_at} LIMIT 10)
    string(STRIP "${size}" size)
    math(EXPR mode_at "${at} + 40")
    execute_process(COMMAND sh -c "printf '100644  ' | dd of='${deb}' bs=1 seek=${mode_at} conv=notrunc status=none"
                    COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR at "${at} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
