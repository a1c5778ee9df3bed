// The browser's half of the web host: the page notice, the music through Web Audio, the key-value
// store in localStorage, usage reports through fetch and XML through DOMParser. The C++ half
// calls these by name; nothing here keeps game state of its own.

var LibraryPelindra = {
  $PelindraWeb: {
    // --- the page
    page: function () {
      return Module['pelindraPage'] || null;
    },
    // --- music: one decoded track, one source playing through one gain
    audio: null,
    // The audio context, made once. Making one holds the page up for a good part of a second on
    // some machines: the game's start asks only for the state, and the context follows in a
    // task of its own, or at once when the music is opened or the page touched before then.
    audioContext: function (a) {
      if (a.tried) return a.context;
      a.tried = true;
      var AudioContextClass = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextClass) return null;
      try {
        a.context = new AudioContextClass();
        a.gain = a.context.createGain();
        a.gain.gain.value = a.volume;
        a.gain.connect(a.context.destination);
        // Sound let out (the first touch, the page shown again): the track joins its clock.
        a.context.addEventListener('statechange', function () { PelindraWeb.audioJoin(a); });
      } catch (e) {
        a.context = null;
      }
      return a.context;
    },
    audioState: function () {
      if (PelindraWeb.audio) return PelindraWeb.audio;
      var a = { context: null, gain: null, buffer: null, source: null, volume: 1, file: '',
                loading: 0, tried: false, playing: false, loop: false, clockAt: 0,
                hiddenSince: document.visibilityState === 'hidden' ? performance.now() : 0 };
      setTimeout(function () { PelindraWeb.audioContext(a); }, 0);
      // Browsers keep sound off until the player touches the page: the first touch, click or
      // key lets it out. The game's own clock of the music never waits for this.
      var unlock = function () {
        PelindraWeb.audioContext(a);
        if (a.context && a.context.state !== 'running') a.context.resume();
      };
      ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
        document.addEventListener(type, unlock, true);
      });
      // A hidden page makes no sound and keeps the audio hardware idle; it comes back as it was.
      // The track's clock stands still while the page is hidden, as the game's frames do.
      document.addEventListener('visibilitychange', function () {
        var now = performance.now();
        if (document.visibilityState === 'hidden') {
          if (!a.hiddenSince) a.hiddenSince = now;
        } else if (a.hiddenSince) {
          a.clockAt += now - a.hiddenSince;
          a.hiddenSince = 0;
        }
        if (!a.context) return;
        if (document.visibilityState === 'hidden') {
          if (a.context.state === 'running') { a.suspendedWhileHidden = true; a.context.suspend(); }
        } else if (a.suspendedWhileHidden) {
          a.suspendedWhileHidden = false;
          a.context.resume();
        }
      });
      // The music may be in a package still on its way: decoded when it is written.
      Module['pelindraFileArrived'] = function (path) {
        if (a.pending && a.file === path) { a.pending = false; PelindraWeb.audioDecode(a); }
      };
      PelindraWeb.audio = a;
      Module['pelindraAudio'] = a;  // for the page's own checks: the gain, the context's state
      // Seconds into the track by the player's own clock; -1 when none plays.
      Module['pelindraMusicPosition'] = function () {
        return a.playing ? PelindraWeb.audioPosition(a) : -1;
      };
      return a;
    },
    audioDecode: function (a) {
      var file = a.file;
      var bytes;
      try {
        bytes = FS.readFile(file);
      } catch (e) {
        return false;
      }
      var ticket = ++a.loading;
      // decodeAudioData takes the buffer over: hand it a copy of the file.
      a.context.decodeAudioData(bytes.slice().buffer).then(function (decoded) {
        if (ticket !== a.loading) return;
        a.buffer = decoded;
        PelindraWeb.audioJoin(a);
      }, function () {
        if (ticket === a.loading) console.log('Pelindra: cannot decode the music ' + file);
      });
      return true;
    },
    // Seconds into the track by the page's own clock since it was played, hidden time left out.
    audioPosition: function (a) {
      return ((a.hiddenSince || performance.now()) - a.clockAt) / 1000;
    },
    // The sound starts where the track's clock is, once the track is decoded and sound is let
    // out; a single track whose time ran out before then is heard no more.
    audioJoin: function (a) {
      if (!a.playing || a.source || !a.context || !a.buffer || a.context.state !== 'running') return;
      var duration = a.buffer.duration;
      var offset = Math.max(PelindraWeb.audioPosition(a), 0);
      if (a.loop) {
        offset = duration > 0 ? offset % duration : 0;
      } else if (offset >= duration) {
        a.playing = false;
        return;
      }
      var source = a.context.createBufferSource();
      source.buffer = a.buffer;
      source.loop = a.loop;
      source.connect(a.gain);
      source.onended = function () {
        if (a.source !== source) return;
        a.source = null;
        a.playing = false;  // only a single track ends on its own
      };
      a.startOffset = offset;
      source.start(0, offset);
      a.source = source;
    },
    audioSilence: function (a) {
      if (a.source) { try { a.source.stop(); } catch (e) {} a.source = null; }
    },
    // --- HTTP: transfers in flight, by worker and job
    transfers: {},
  },

  pelindra_page_message__deps: ['$PelindraWeb'],
  pelindra_page_message: function (kind, text) {
    var page = PelindraWeb.page();
    var message = UTF8ToString(text);
    if (page && page.show) page.show(UTF8ToString(kind), message);
  },

  // The loading screen waits for a scene's files: the page fetches them next.
  pelindra_page_prefer: function (scene) {
    var packages = Module['pelindraPackages'];
    if (packages && packages.prefer) packages.prefer(UTF8ToString(scene));
  },

  pelindra_page_frame__deps: ['$PelindraWeb'],
  pelindra_page_frame: function (frame, milliseconds, scene, drew) {
    var page = PelindraWeb.page();
    if (page && page.frame) page.frame(frame, milliseconds, UTF8ToString(scene), drew !== 0);
  },

  // Writes the writable folder out to IndexedDB; one write at a time, a later request follows.
  // Without IndexedDB the folder stays in memory and there is nothing to write.
  pelindra_data_sync__deps: ['$PelindraWeb'],
  pelindra_data_sync: function () {
    if (Module['pelindraDataInMemory']) return;
    if (PelindraWeb.syncing) { PelindraWeb.syncAgain = true; return; }
    PelindraWeb.syncing = true;
    FS.syncfs(false, function (error) {
      PelindraWeb.syncing = false;
      if (error) console.log('Pelindra: the saved pictures could not be written (' + error + ')');
      if (PelindraWeb.syncAgain) { PelindraWeb.syncAgain = false; _pelindra_data_sync(); }
    });
  },

  pelindra_canvas_rect: function (left, top) {
    var r = Module['canvas'].getBoundingClientRect();
    HEAPF64[left >> 3] = r.left;
    HEAPF64[top >> 3] = r.top;
  },

  // Music: the host's player keeps its own clock of the track from when it was played.
  pelindra_audio_play__deps: ['$PelindraWeb'],
  pelindra_audio_play: function (path, loop) {
    var a = PelindraWeb.audioState();
    var file = UTF8ToString(path);
    PelindraWeb.audioSilence(a);
    a.file = file;
    a.buffer = null;
    a.pending = false;
    ++a.loading;
    a.playing = true;
    a.loop = !!loop;
    a.clockAt = performance.now();
    if (a.hiddenSince) a.hiddenSince = a.clockAt;
    if (!PelindraWeb.audioContext(a)) return;
    if (PelindraWeb.audioDecode(a)) return;
    // Not here yet: a package on its way brings it (the page knows which).
    var coming = Module['pelindraComing'] ? Module['pelindraComing'](file) : '';
    if (!coming) { console.log('Pelindra: there is no music ' + file); return; }
    a.file = coming;
    a.pending = true;
  },
  pelindra_audio_stop__deps: ['$PelindraWeb'],
  pelindra_audio_stop: function () {
    var a = PelindraWeb.audioState();
    a.playing = false;
    PelindraWeb.audioSilence(a);
  },
  pelindra_audio_volume__deps: ['$PelindraWeb'],
  pelindra_audio_volume: function (volume) {
    var a = PelindraWeb.audioState();
    a.volume = volume;
    if (a.gain) a.gain.gain.value = volume;
  },

  // Store: one localStorage item holds the whole store, bytes as char codes 0..255.
  // Returns a malloc'd copy and its length, or 0 when there is no item.
  pelindra_storage_read: function (key, length) {
    var text;
    try {
      text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      text = null;
    }
    HEAP32[length >> 2] = 0;
    if (text === null) return 0;
    var out = _malloc(text.length + 1);
    for (var i = 0; i < text.length; ++i) HEAPU8[out + i] = text.charCodeAt(i) & 0xff;
    HEAPU8[out + text.length] = 0;
    HEAP32[length >> 2] = text.length;
    return out;
  },
  // Writes the item; returns "" on success, else why it failed (malloc'd).
  pelindra_storage_write: function (key, data, length) {
    var chunks = [];
    for (var i = 0; i < length; i += 8192)
      chunks.push(String.fromCharCode.apply(null, HEAPU8.subarray(data + i, data + Math.min(length, i + 8192))));
    var why = '';
    try {
      window.localStorage.setItem(UTF8ToString(key), chunks.join(''));
    } catch (e) {
      why = String(e && e.name ? e.name : e) || 'storage refused';
    }
    var size = lengthBytesUTF8(why) + 1;
    var out = _malloc(size);
    stringToUTF8(why, out, size);
    return out;
  },

  // HTTP through fetch. Each finished transfer is handed to the worker's C++ side at once; the
  // HTTP client hands it to its callback in the next frame.
  pelindra_fetch_start__deps: ['$PelindraWeb'],
  pelindra_fetch_start: function (worker, id, method, url, body, bodyLength, headers, timeoutMs, cap, headerCap) {
    var byWorker = PelindraWeb.transfers[worker] || (PelindraWeb.transfers[worker] = {});
    var controller = new AbortController();
    var state = { controller: controller, reason: '' };
    byWorker[id] = state;
    var init = { method: UTF8ToString(method), signal: controller.signal, headers: {} };
    UTF8ToString(headers).split('\n').forEach(function (line) {
      var colon = line.indexOf(':');
      if (colon > 0) init.headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    });
    if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
    var timer = setTimeout(function () { state.reason = 'timed out'; controller.abort(); }, timeoutMs);
    var finish = function (ok, code, bytes, headerText, error) {
      clearTimeout(timer);
      var live = PelindraWeb.transfers[worker];
      if (!live || live[id] !== state) return;  // stopped: the worker failed it already
      delete live[id];
      var data = _malloc(bytes.length + 1);
      HEAPU8.set(bytes, data);
      var headerSize = lengthBytesUTF8(headerText) + 1;
      var headerPtr = _malloc(headerSize);
      stringToUTF8(headerText, headerPtr, headerSize);
      var errorSize = lengthBytesUTF8(error) + 1;
      var errorPtr = _malloc(errorSize);
      stringToUTF8(error, errorPtr, errorSize);
      _pelindra_fetch_finished(worker, id, ok ? 1 : 0, code, data, bytes.length, headerPtr, errorPtr);
      _free(data);
      _free(headerPtr);
      _free(errorPtr);
    };
    fetch(UTF8ToString(url), init).then(function (response) {
      var headerText = 'HTTP/1.1 ' + response.status + ' ' + response.statusText + '\r\n';
      response.headers.forEach(function (value, name) { headerText += name + ': ' + value + '\r\n'; });
      if (headerText.length > headerCap) {
        state.reason = 'header larger than ' + headerCap + ' bytes';
        controller.abort();
        throw new Error(state.reason);
      }
      var reader = response.body ? response.body.getReader() : null;
      var parts = [];
      var total = 0;
      var pump = function () {
        if (!reader) return Promise.resolve();
        return reader.read().then(function (chunk) {
          if (chunk.done) return;
          total += chunk.value.length;
          if (total > cap) {
            state.reason = 'response larger than ' + cap + ' bytes';
            controller.abort();
            throw new Error(state.reason);
          }
          parts.push(chunk.value);
          return pump();
        });
      };
      return pump().then(function () {
        var bytes = new Uint8Array(total);
        var at = 0;
        parts.forEach(function (p) { bytes.set(p, at); at += p.length; });
        // As natively: any answer is a finished transfer; its status says the rest.
        finish(true, response.status, bytes, headerText, '');
      });
    }).catch(function (e) {
      finish(false, 0, new Uint8Array(0), '', state.reason || String(e && e.message ? e.message : e));
    });
  },
  // Stops every transfer of the worker; their answers are never delivered.
  pelindra_fetch_stop__deps: ['$PelindraWeb'],
  pelindra_fetch_stop: function (worker) {
    var byWorker = PelindraWeb.transfers[worker];
    delete PelindraWeb.transfers[worker];
    if (!byWorker) return;
    Object.keys(byWorker).forEach(function (id) {
      byWorker[id].reason = 'stopped';
      byWorker[id].controller.abort();
    });
  },

  // XML through the browser's parser: the elements as a compact tree the C++ side reads back.
  // Each element is "<name length>:<name><text length>:<text><child count>:" then its children,
  // lengths in UTF-8 bytes. On malformed XML the result starts with "!" and says why.
  pelindra_xml_parse: function (data, length) {
    var text = new TextDecoder('utf-8').decode(HEAPU8.subarray(data, data + length));
    var doc = new DOMParser().parseFromString(text, 'application/xml');
    var result;
    var failure = doc.getElementsByTagName('parsererror');
    if (failure.length > 0 || !doc.documentElement) {
      result = '!' + (failure.length ? failure[0].textContent.split('\n')[0] : 'no document element');
    } else {
      var parts = [];
      var field = function (s) { parts.push(lengthBytesUTF8(s) + ':', s); };
      var walk = function (element) {
        var elements = [];
        var own = '';
        for (var n = element.firstChild; n; n = n.nextSibling) {
          if (n.nodeType === 1) elements.push(n);
          // Like the native reader: the first text that is not only white space.
          else if (own === '' && (n.nodeType === 4 || (n.nodeType === 3 && /\S/.test(n.nodeValue))))
            own = n.nodeValue;
        }
        field(element.nodeName);
        field(own);
        parts.push(elements.length + ':');
        elements.forEach(walk);
      };
      walk(doc.documentElement);
      result = parts.join('');
    }
    var size = lengthBytesUTF8(result) + 1;
    var out = _malloc(size);
    stringToUTF8(result, out, size);
    return out;
  },
};

autoAddDeps(LibraryPelindra, '$PelindraWeb');
mergeInto(LibraryManager.library, LibraryPelindra);
