// The page's side of offline play: what the page has fetched (the packages, the code) goes into
// this version's cache as it arrives, so that the service worker finds it there and nothing is
// downloaded twice. The names carry their content's hash: the copy kept is the right one.
'use strict';

window.PelindraKeep = function (site) {
  var usable = 'serviceWorker' in navigator && window.isSecureContext && !!window.caches;
  var name = 'pelindra-' + site.version;
  var pending = [];
  var opened = null;
  var warned = false;
  function cache() {
    if (!opened) opened = caches.open(name);
    return opened;
  }
  function track(work) {
    if (!usable) return Promise.resolve();
    var done = work().catch(function (e) {
      if (!warned) console.log('Pelindra: a file could not be kept for offline play (' + e.message + ')');
      warned = true;
    });
    pending.push(done);
    return done;
  }
  return {
    // Bytes the page holds already, under the file's name.
    bytes: function (file, bytes, type) {
      return track(function () {
        return cache().then(function (c) {
          return c.put(file, new Response(bytes, { headers: { 'Content-Type': type } }));
        });
      });
    },
    // A response the page has in hand (a copy of it: the page reads the other).
    response: function (file, response) {
      return track(function () { return cache().then(function (c) { return c.put(file, response); }); });
    },
    // A file the browser has just loaded by itself (the code's script): the copy it keeps.
    loaded: function (file) {
      return track(function () { return cache().then(function (c) { return c.add(file); }); });
    },
    // Once everything asked for so far is kept (or could not be).
    settled: function () { return Promise.all(pending.slice()); },
  };
};
