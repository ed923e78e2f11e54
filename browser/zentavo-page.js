// Starts Zentavo on the page: checks that the browser can run it, sizes the canvas (Qt's
// screen) to the form's client area, scaled down to a narrower screen, and loads the program
// with Qt's loader. Offers the program the live region for what it tells a screen reader, and
// registers the service worker that keeps the page for visits without a network.
"use strict";

(function () {
  // The form's client area, in the program's pixels.
  const formWidth = 433;
  const formHeight = 185;
  // The announcements kept in the live region: a screen reader reads each as it comes, and a
  // few earlier ones stay for a user who goes back to them.
  const keptAnnouncements = 5;

  const root = document.documentElement;
  const canvas = document.getElementById("screen");

  // Called by the program with each sentence it tells a screen reader.
  window.zentavoAnnounce = function (text) {
    const region = document.getElementById("announcements");
    const line = document.createElement("p");
    line.textContent = text;
    region.appendChild(line);
    while (region.childElementCount > keptAnnouncements) region.firstElementChild.remove();
  };

  // Replaces the canvas with one plain sentence.
  function say(sentence, state) {
    canvas.hidden = true;
    const message = document.getElementById("unsupported");
    message.textContent = sentence;
    message.hidden = false;
    root.dataset.zentavo = state;
  }

  function webGLAvailable() {
    try {
      const probe = document.createElement("canvas");
      return !!(
        window.WebGLRenderingContext &&
        (probe.getContext("webgl") || probe.getContext("experimental-webgl"))
      );
    } catch {
      return false;
    }
  }

  const lacks = [];
  if (typeof WebAssembly !== "object") lacks.push("WebAssembly");
  if (!webGLAvailable()) lacks.push("WebGL");
  if (lacks.length) {
    say("Zentavo cannot run in this browser: it lacks " + lacks.join(" and ") + ".", "unsupported");
    return;
  }

  // A screen narrower than the form shows it whole at the screen's width: Qt draws it at that
  // scale, so that it stays sharp and a touch lands where it is drawn.
  const scale = Math.min(1, root.clientWidth / formWidth);
  canvas.style.width = formWidth * scale + "px";
  canvas.style.height = formHeight * scale + "px";
  // Qt takes the canvas's clicks for itself, which keeps the browser from moving the focus
  // there: a click focuses it, so that the keys that follow reach the window.
  canvas.addEventListener("pointerdown", function () {
    canvas.focus({ preventScroll: true });
  });
  const environment = {};
  if (scale < 1) environment.QT_SCALE_FACTOR = String(scale);

  const loader = QtLoader({
    canvasElements: [canvas],
    environment: environment,
    showLoader: function () {},
    showError: function (error) {
      say("Zentavo could not be loaded: " + error, "failed");
    },
    showExit: function (crashed) {
      if (crashed) say("Zentavo stopped with an error: " + loader.exitText, "failed");
    },
  });
  // The program's name, from which the application's title (the error box's caption) comes, as
  // on the desktop; emscripten calls every program "this.program" unless told. Qt's loader
  // hands the program the settings it keeps in self.moduleConfig.
  self.moduleConfig.thisProgram = "zentavo";
  // Runs once the program's main() has shown the window and handed the loop to the browser.
  self.moduleConfig.postRun = [started];
  loader.loadEmscriptenModule("zentavo");

  function started() {
    root.dataset.zentavo = "running";
    // The service worker keeps the page's files for visits without a network. Registered only
    // now, it fetches them once the page has them: the browser's own cache then answers, and
    // the first visit does not download the program twice.
    if ("serviceWorker" in navigator) {
      navigator.serviceWorker.register("sw.js").catch(function () {
        // Without it the page still runs; it only needs the network on every visit.
      });
    }
  }

  // The scale is Qt's from the start. A screen that becomes narrower than the form at that
  // scale (a phone turned upright) would cut the form off: the page starts again at the new
  // width, once the turn is over.
  let resized = null;
  window.addEventListener("resize", function () {
    clearTimeout(resized);
    resized = setTimeout(function () {
      if (root.clientWidth < Math.floor(formWidth * scale)) location.reload();
    }, 300);
  });
})();
