'use strict';

// The app around the page: the service worker that keeps the game for offline play and brings
// new versions, and the landscape lock of a page in full screen or installed.
// `window.nestwardApp.beforeStart(start)` calls `start` once the game's files are the newest
// the worker holds: a version fetched in the background takes over here, when this tab holds the
// save and so no run is in progress anywhere, by reloading the page with it.
window.nestwardApp = (() => {
  const CHECK_EVERY_MS = 60 * 60 * 1000;
  // A take-over is quick, but a busy phone can take seconds to start the new worker.
  const TAKE_OVER_WAIT_MS = 10000;
  // Service workers need a secure page (https, or http on this machine); elsewhere, and in a
  // browser without them, the site plays from the network as any page does.
  const workers = window.isSecureContext && 'serviceWorker' in navigator ? navigator.serviceWorker : null;
  // The worker registered last time, found at once; registering (or checking the registration)
  // waits for the page to have loaded, so that the worker's own downloads of the game's files
  // never compete with the page's and come from the browser's cache instead.
  const registered = () => (workers ? workers.getRegistration().catch(() => null) : Promise.resolve(null));
  if (workers) {
    window.addEventListener('load', () => {
      workers.register('sw.js').catch((error) => {
        console.warn(`nestward: warning: offline play is not available (${error})`);
      });
    }, { once: true });
  }

  const app = {
    offline: !!workers,
    checkForUpdate() {
      return registered().then((registration) => registration && registration.update()).catch(() => {});
    },
    beforeStart(start) {
      registered().then((registration) => {
        const waiting = registration && registration.waiting;
        if (!waiting || !workers.controller) {
          start();
          return;
        }
        // Started with nothing in play: the new version takes over and the page starts again
        // on it. Should it not take over in time, this version plays, and a take-over that comes
        // later waits for the next start: it must never reload a page that has begun to play.
        let started = false;
        const late = setTimeout(() => {
          started = true;
          start();
        }, TAKE_OVER_WAIT_MS);
        workers.addEventListener('controllerchange', () => {
          if (started) return;
          clearTimeout(late);
          window.location.reload();
        }, { once: true });
        waiting.postMessage('take-over');
      });
    },
    // Asks for landscape where the browser allows it (full screen, an installed app); elsewhere
    // the request is refused and the page shows its "turn your phone" card when held upright.
    lockLandscape() {
      const orientation = window.screen && window.screen.orientation;
      if (!orientation || !orientation.lock) return;
      orientation.lock('landscape').catch(() => {});
    },
  };
  setInterval(() => app.checkForUpdate(), CHECK_EVERY_MS);
  const installed = ['fullscreen', 'standalone'].some(
    (mode) => window.matchMedia && window.matchMedia(`(display-mode: ${mode})`).matches);
  if (installed) app.lockLandscape();
  for (const type of ['fullscreenchange', 'webkitfullscreenchange']) {
    document.addEventListener(type, () => {
      if (document.fullscreenElement || document.webkitFullscreenElement) app.lockLandscape();
    });
  }
  return app;
})();
