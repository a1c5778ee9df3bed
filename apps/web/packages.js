// The game's files, in packages by when they are needed: "start" (the splash and the menus)
// before the game starts, the others one after another from the first frame on, each written
// into the asset folder as it arrives while the game tells its loading screen how far the
// activity's own are. A package is "PLDP", its index's length (u32, little-endian), the index
// ([[name, offset, size], ...] as JSON) and the files.
'use strict';

window.PelindraPackages = function (site, Module, fail) {
  var kAssets = '/assets/';
  var byName = {};
  site.packages.forEach(function (p) { byName[p.name] = { info: p, received: 0, done: false, files: null }; });

  function fetchPackage(entry) {
    return fetch(entry.info.file).then(function (response) {
      if (!response.ok) throw new Error(entry.info.file + ': ' + response.status);
      var reader = response.body.getReader();
      var bytes = new Uint8Array(entry.info.bytes);
      var pump = function () {
        return reader.read().then(function (chunk) {
          if (chunk.done) return;
          if (entry.received + chunk.value.length > bytes.length) throw new Error(entry.info.file + ' is longer than it should be');
          bytes.set(chunk.value, entry.received);
          entry.received += chunk.value.length;
          if (entry === byName.start && Module.pelindraStartProgress) Module.pelindraStartProgress(entry.received / bytes.length);
          report();
          return pump();
        });
      };
      return pump().then(function () {
        if (entry.received !== bytes.length) throw new Error(entry.info.file + ' came in short');
        entry.files = unpack(bytes, entry.info.file);
        return entry;
      });
    });
  }

  function unpack(bytes, what) {
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    if (bytes.length < 8 || String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]) !== 'PLDP')
      throw new Error(what + ' is no package');
    var indexLength = view.getUint32(4, true);
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(8, 8 + indexLength)));
    var base = 8 + indexLength;
    return index.map(function (e) {
      if (base + e[1] + e[2] > bytes.length) throw new Error(what + ' is damaged');
      return [e[0], bytes.subarray(base + e[1], base + e[1] + e[2])];
    });
  }

  function install(entry) {
    var FS = Module.FS;
    entry.files.forEach(function (f) { FS.writeFile(kAssets + f[0], f[1]); });
    entry.files = null;
    entry.done = true;
    report();
    if (Module.pelindraFileArrived) entry.info.names.forEach(function (n) { Module.pelindraFileArrived(kAssets + n); });
  }

  // How far each activity's files are, for its loading screen: its own package and the shared
  // one, by bytes; whole only once written.
  var scenes = {};
  site.packages.forEach(function (p) { p.scenes.forEach(function (s) { scenes[s] = true; }); });
  var running = false;
  function report() {
    if (!running) return;
    Object.keys(scenes).forEach(function (scene) {
      var got = 0, total = 0, whole = true;
      site.packages.forEach(function (p) {
        if (p.scenes.indexOf(scene) < 0) return;
        var e = byName[p.name];
        got += e.done ? p.bytes : Math.min(e.received, p.bytes - 1);
        total += p.bytes;
        whole = whole && e.done;
      });
      var fraction = whole ? 1 : total ? got / total : 0;
      Module.ccall('pelindra_web_arrival', null, ['string', 'number'], [scene, fraction]);
    });
  }

  var start = fetchPackage(byName.start);
  var later = null;
  var queue = null;  // the packages still to fetch, by name, the next first
  var allIn = null;
  var allInPromise = new Promise(function (resolve) { allIn = resolve; });
  return {
    // Before the game starts: the first screens' files in place.
    whenStarted: function (ready) {
      start.then(function (entry) {
        Module.FS.mkdirTree(kAssets);
        install(entry);
        ready();
      }, function (e) {
        fail('The game\'s pictures and music could not be loaded (' + e.message + '). Reload the page to try again.');
      });
    },
    // The game runs: from here on it hears how far each activity is.
    gameRunning: function () {
      running = true;
      report();
    },
    // A name of the asset folder that a package still on its way brings.
    coming: function (path) {
      if (path.indexOf(kAssets) !== 0) path = kAssets + path;
      return site.packages.some(function (p) {
        return !byName[p.name].done && p.names.indexOf(path.slice(kAssets.length)) >= 0;
      }) ? path : '';
    },
    // From the first frame: the rest, one at a time, in the site's order unless the player
    // waits for an activity whose files have not come.
    fetchTheRest: function () {
      if (later) return later;
      queue = site.packages.filter(function (p) { return p.name !== 'start'; }).map(function (p) { return p.name; });
      var next = function () {
        if (!queue.length) { allIn(); return; }
        return fetchPackage(byName[queue.shift()]).then(install).then(next);
      };
      later = Promise.resolve().then(next).catch(function (e) {
        console.log('Pelindra: a package could not be loaded (' + e.message + '); reload the page to try again');
      });
      return later;
    },
    // The loading screen waits for this activity: its packages come next.
    prefer: function (scene) {
      if (!queue) return;
      var wanted = queue.filter(function (name) { return byName[name].info.scenes.indexOf(scene) >= 0; });
      queue = wanted.concat(queue.filter(function (name) { return wanted.indexOf(name) < 0; }));
    },
    // Once every package is in.
    whenAllIn: function () { return allInPromise; },
    progress: function () {
      var out = {};
      site.packages.forEach(function (p) { out[p.name] = { received: byName[p.name].received, bytes: p.bytes, done: byName[p.name].done }; });
      return out;
    },
  };
};
