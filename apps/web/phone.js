// What the page does for a phone or tablet around the game's picture: a full-screen button in
// the bars beside the picture (never over it), and the system back button as the game's back
// key (the page keeps one history entry of its own in front, put back at the next touch).
'use strict';

window.PelindraPhone = function (Module) {
  var button = document.getElementById('fullscreen');
  var canvas = Module.canvas;
  var kRoom = 52;  // the button and its margin

  function place() {
    var r = canvas.getBoundingClientRect();
    var right = window.innerWidth - r.right;
    var top = r.top;
    var can = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    button.hidden = !can || (right < kRoom && top < kRoom);
    if (button.hidden) return;
    if (right >= kRoom) {
      button.style.left = (r.right + (right - 44) / 2) + 'px';
      button.style.top = '8px';
    } else {
      button.style.left = (window.innerWidth - 52) + 'px';
      button.style.top = ((top - 44) / 2) + 'px';
    }
  }
  button.addEventListener('click', function () {
    var full = document.fullscreenElement || document.webkitFullscreenElement;
    if (full) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    var root = document.documentElement;
    var asked = (root.requestFullscreen || root.webkitRequestFullscreen).call(root, { navigationUI: 'hide' });
    // Upright, where the browser lets a full-screen page say so.
    Promise.resolve(asked).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
    }).catch(function () {});
  });
  window.addEventListener('resize', place);
  document.addEventListener('fullscreenchange', place);
  place();

  // The back button: a browser keeps an entry only when the player has touched the page since,
  // so the entry goes in at a touch, a click or a key, and the next back press is the game's.
  var guarded = false;
  function guard() {
    if (guarded) return;
    guarded = true;
    history.pushState({ pelindra: 'back' }, '');
  }
  ['pointerdown', 'keydown'].forEach(function (type) { document.addEventListener(type, guard, true); });
  window.addEventListener('popstate', function () {
    if (!guarded) return;
    guarded = false;
    if (Module.calledRun) Module.ccall('pelindra_web_back', null, [], []);
  });
};
