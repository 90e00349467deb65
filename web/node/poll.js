// poll(2) for voltessa-calc under node, which has no way to wait for a
// descriptor: emscripten's own fails on node's standard streams ("reading
// 'poll'"). The C code polls only after a read or write said EAGAIN and
// tries again after it, so a wait that reports every descriptor ready is
// enough: it sleeps, 1 ms at first and twice as long each time the waits
// follow each other, up to 50 ms, so that a long wait costs next to nothing
// and a short one adds little.
mergeInto(LibraryManager.library, {
  $voltessaPollState: { step: 0, last: 0 },
  __syscall_poll__deps: ['$voltessaPollState', '$FS'],
  __syscall_poll: function (fds, nfds, timeout) {
    var state = voltessaPollState;
    var now = Date.now();
    state.step = now - state.last < 10 ? Math.min(state.step * 2 || 1, 50) : 1;
    var wait = timeout < 0 ? state.step : Math.min(timeout, state.step);
    if (wait > 0) Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, wait);
    state.last = Date.now();
    var ready = 0;
    for (var i = 0; i < nfds; i++) {
      var at = fds + 8 * i;
      var fd = HEAP32[at >> 2];
      var events = HEAP16[(at + 4) >> 1];
      var revents = FS.getStream(fd) ? events & 5 : 32;  // POLLIN|POLLOUT, or POLLNVAL
      HEAP16[(at + 6) >> 1] = revents;
      if (revents) ready++;
    }
    return ready;
  },
});
