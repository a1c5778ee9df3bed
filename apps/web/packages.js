// The game's files, in packages by when they are needed: "start" (the splash and the menus)
// before the game starts, the others one after another from the first frame on, each written
// into the asset folder as it arrives while the game tells its loading screen how far the
// activity's own are. A package the site marks "onRequest" (the hair salon, which no button
// leads to) comes only when its scene is opened. An activity the player waits for is fetched at
// once, beside whatever else is on its way. Each package is kept in the site's offline cache as
// it arrives. A package is "PLDP", its index's length (u32, little-endian), the index
// ([[name, offset, size], ...] as JSON) and the files.
'use strict';

window.PelindraPackages = function (site, Module, fail, kept) {
  var kAssets = '/assets/';
  var byName = {};
  site.packages.forEach(function (p) {
    byName[p.name] = { info: p, received: 0, done: false, files: null, fetching: null, installed: null };
  });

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
        kept.bytes(entry.info.file, bytes, 'application/octet-stream');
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

  // The package fetched and written once, however many ask for it; a failed one may be asked
  // for again.
  function bring(entry) {
    if (!entry.installed) {
      entry.installed = fetchPackage(entry).then(install).catch(function (e) {
        entry.installed = null;
        entry.received = 0;
        throw e;
      });
    }
    return entry.installed;
  }
  function complain(e) {
    console.log('Pelindra: a package could not be loaded (' + e.message + '); reload the page to try again');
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

  // The packages a scene needs that are not written yet.
  function missingFor(scene) {
    return site.packages.filter(function (p) { return p.scenes.indexOf(scene) >= 0 && !byName[p.name].done; });
  }
  // Everything the scene needs, fetched now (beside anything already on its way).
  function request(scene) {
    return Promise.all(missingFor(scene).map(function (p) { return bring(byName[p.name]); }));
  }

  var start = fetchPackage(byName.start);
  var later = null;
  var queue = null;  // the background's packages still to fetch, by name, the next first
  var waited = [];   // what the player waits for, on its way beside the background's
  var allIn = null;
  var allInPromise = new Promise(function (resolve) { allIn = resolve; });
  return {
    // Before the game starts: the first screens' files in place.
    whenStarted: function (ready) {
      start.then(function (entry) {
        Module.FS.mkdirTree(kAssets);
        install(entry);
        byName.start.installed = Promise.resolve(entry);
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
    // From the first frame: the rest but what only a request brings, one at a time, in the
    // site's order; a package the player waits for goes first and the next waits for it.
    fetchTheRest: function () {
      if (later) return later;
      queue = site.packages.filter(function (p) { return p.name !== 'start' && !p.onRequest; })
        .map(function (p) { return p.name; });
      var next = function () {
        if (waited.length) return Promise.all(waited).catch(function () {}).then(next);
        if (!queue.length) { allIn(); return; }
        return bring(byName[queue.shift()]).then(next);
      };
      later = Promise.resolve().then(next).catch(complain);
      return later;
    },
    // The loading screen waits for this activity: its packages are fetched at once.
    prefer: function (scene) {
      var wanted = request(scene);
      waited.push(wanted);
      wanted.catch(complain).then(function () { waited.splice(waited.indexOf(wanted), 1); });
    },
    // A scene about to be opened (by the page, not through the loading screen): resolves once
    // its files are written.
    request: request,
    // Once every package but those only a request brings is in.
    whenAllIn: function () { return allInPromise; },
    // Once what the first frame needed is in the offline cache.
    whenStartKept: function () { return kept.settled(); },
    progress: function () {
      var out = {};
      site.packages.forEach(function (p) { out[p.name] = { received: byName[p.name].received, bytes: p.bytes, done: byName[p.name].done }; });
      return out;
    },
  };
};
