// The program's files on the page: its current folder is the page's folder,
// and it opens no file there, for the page hands it every picture it fetched.
// A picture the page could not fetch is then one the program's loader cannot
// open, and the loader gives the desktop's error for it, with the full path.
// In place of emscripten's file system, which is a third of the program's
// script and slow to set up.
mergeInto(LibraryManager.library, {
  __syscall_getcwd: function(buf, size) {
    const folder = decodeURIComponent(location.pathname.replace(/[^/]*$/, '')).replace(/(.)\/$/, '$1');
    if (size < lengthBytesUTF8(folder) + 1) return -{{{ cDefine('ERANGE') }}};
    stringToUTF8(folder, buf, size);
    return buf;
  },
  __syscall_open: function(path, flags, varargs) {
    return -{{{ cDefine('ENOENT') }}};
  },
  __syscall_stat64: function(path, buf) {
    return -{{{ cDefine('ENOENT') }}};
  },
  __syscall_lstat64: function(path, buf) {
    return -{{{ cDefine('ENOENT') }}};
  },
  __syscall_fstatat64: function(dirfd, path, buf, flags) {
    return -{{{ cDefine('ENOENT') }}};
  },
  __syscall_fstat64: function(fd, buf) {
    return -{{{ cDefine('EBADF') }}};
  },
  fd_read: function(fd, iov, iovcnt, pnum) {
    return {{{ cDefine('EBADF') }}};
  },
  fd_close: function(fd) {
    return {{{ cDefine('EBADF') }}};
  },
});
