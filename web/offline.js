'use strict';

// The app around the page: the service worker that keeps the game for offline play and brings
// new versions, and the landscape lock of a page in full screen or installed.
// `window.nestwardApp.beforeStart(start)` calls `start` once the game's files are the newest
// the worker holds: a version fetched in the background takes over here, when this tab holds the
// save and so no run is in progress anywhere, by reloading the page with it.
window.nestwardApp = (() => {
  const CHECK_EVERY_MS = 60 * 60 * 1000;
  // A take-over is quick, but a busy phone can take seconds to start the new worker.
  const TAKE_OVER_WAIT_MS = 5000;
  const RETRIED_KEY = 'nestward-take-over-retried';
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
          sessionStorage.removeItem(RETRIED_KEY);
          start();
          return;
        }
        // Started with nothing in play: the new version takes over and the page starts again
        // on it. A take-over that comes after this page has begun to play waits for the next
        // start: it must never reload a page that is playing.
        let started = false;
        const takenOver = () => {
          if (started) return;
          started = true;
          clearTimeout(late);
          window.location.reload();
        };
        // Chromium can lose a take-over: when a request of its own (the page's icon, fetched
        // after load) wakes the old worker just as it is stopped for the new one, the new one
        // waits for good. A fresh start of the page asks again, once; after that this version
        // plays, and the new one comes at a later start.
        const late = setTimeout(() => {
          started = true;
          if (!sessionStorage.getItem(RETRIED_KEY)) {
            sessionStorage.setItem(RETRIED_KEY, '1');
            window.location.reload();
            return;
          }
          sessionStorage.removeItem(RETRIED_KEY);
          console.warn('nestward: the new version did not take over in time; it plays from the next start');
          start();
        }, TAKE_OVER_WAIT_MS);
        workers.addEventListener('controllerchange', takenOver, { once: true });
        waiting.addEventListener('statechange', () => {
          if (waiting.state === 'activating' || waiting.state === 'activated') takenOver();
        });
        // Asked once the page's own downloads are done, so the old worker can be idle.
        const ask = () => waiting.postMessage('take-over');
        if (document.readyState === 'complete') ask();
        else window.addEventListener('load', ask, { once: true });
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
