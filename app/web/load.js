// The page's loader, before the program starts. The program (compiled while it streams in) and
// its data are fetched at once, side by side; the bar counts the bytes of both as they arrive
// and says "Starting…" once they are in, until the game's first frame removes it. The script,
// loaded meanwhile, runs once the data is in (it takes the data as it starts) and the page's
// other scripts have run. The page's <link> elements name the files (by their digests,
// app/web/stamp.py) and their sizes.
(function () {
  var program = document.getElementById('program'), data = document.getElementById('data');
  var bar = document.getElementById('bar'), status = document.getElementById('status');
  var files = [program, data];
  var got = [0, 0], total = files.map(function (f) { return +f.dataset.bytes || 1; });
  var sum = function (list) { return list[0] + list[1]; };
  var show = function () {
    var bytes = Math.min(sum(got), sum(total));
    bar.setAttribute('aria-valuenow', bytes);
    bar.firstElementChild.style.width = (100 * bytes / sum(total)) + '%';
  };
  bar.setAttribute('aria-valuemax', sum(total));
  show();
  var failed = function (error) {
    status.textContent = 'Christmas Park could not be loaded. Reload the page to try again.';
    console.error('web: the game could not be loaded (' + error + ')');
  };
  // Each file's response, its bytes counted on a copy as they come.
  var fetched = function (i) {
    return fetch(files[i].href).then(function (response) {
      if (!response.ok) throw new Error(files[i].href + ': ' + response.status);
      var reader = response.clone().body.getReader();
      var count = function () {
        return reader.read().then(function (chunk) {
          if (chunk.done) return;
          got[i] += chunk.value.length;
          show();
          return count();
        });
      };
      count();
      return response;
    });
  };
  var compiled = fetched(0).then(function (response) {
    if (!WebAssembly.compileStreaming)  // browsers of before 2021
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    return WebAssembly.compileStreaming(response);
  });
  var packed = fetched(1).then(function (response) { return response.arrayBuffer(); });
  Promise.all([compiled, packed]).then(function () {
    status.textContent = 'Starting…';
  }, function () {});

  Module.instantiateWasm = function (imports, started) {
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        started(instance, module);
      });
    }).catch(failed);
    return {};
  };
  // The page's other scripts (the consent API the program calls) run first.
  var parsed = new Promise(function (resolve) {
    if (document.readyState !== 'loading') resolve();
    else document.addEventListener('DOMContentLoaded', resolve);
  });
  Promise.all([packed, parsed]).then(function (done) {
    Module.getPreloadedPackage = function () { return done[0]; };
    var script = document.createElement('script');
    script.src = document.getElementById('script').href;
    document.body.appendChild(script);
  }).catch(failed);
})();
