// The program's standard streams, as the page gives them: each byte written to standard output or
// error goes to Module.stdout or Module.stderr as it is written, and standard input is read a byte
// at a time from Module.stdin, which answers null at the end of a line or of the input. This takes
// the place of the toolkit's file system (-sFILESYSTEM=0), which the program does not use beyond
// these three streams, and whose start (a tree of folders and devices) was a tenth of the work
// before main on a phone's CPU, and a third of the runtime's script.
mergeInto(LibraryManager.library, {
  fd_write: function (fd, iov, iovcnt, pnum) {
    if (fd != 1 && fd != 2)
      return 8; // EBADF
    var put = fd == 1 ? Module['stdout'] : Module['stderr'];
    var written = 0;
    for (var i = 0; i < iovcnt; i++, iov += 8) {
      var at = HEAPU32[iov >> 2], length = HEAPU32[iov + 4 >> 2];
      for (var j = 0; j < length; j++)
        put(HEAPU8[at + j]);
      written += length;
    }
    HEAPU32[pnum >> 2] = written;
    return 0;
  },
  // As a terminal reads: what the line has, up to the buffers' room; nothing at the end.
  fd_read: function (fd, iov, iovcnt, pnum) {
    if (fd != 0)
      return 8; // EBADF
    var read = 0;
    for (var i = 0; i < iovcnt; i++, iov += 8) {
      var at = HEAPU32[iov >> 2], length = HEAPU32[iov + 4 >> 2], got = 0, byte;
      while (got < length && (byte = Module['stdin']()) != null)
        HEAPU8[at + got++] = byte;
      read += got;
      if (got < length)
        break;
    }
    HEAPU32[pnum >> 2] = read;
    return 0;
  },
  // The streams are a terminal's: none can seek (the C library tries as it puts back input that
  // it read ahead). The parameters are the import's, as the toolkit checks them.
  fd_seek: function (fd, offset, whence, newOffset) {
    return 70; // ESPIPE
  },
});
