// The page's side of the web backend, run before the program: the lasting folder lives in the
// browser's IndexedDB. It is read before the program starts and written back after each save
// (Module.persist); a save made while a write is under way is written once that one ends.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/lasting');
  FS.mount(IDBFS, {}, '/lasting');
  addRunDependency('lasting');
  FS.syncfs(true, function (error) {
    if (error)
      console.error('web: the browser storage cannot be read (' + error +
                    '); the settings last only while the page is open');
    removeRunDependency('lasting');
  });
});

(function () {
  var writing = false, again = false;
  Module.persist = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('web: the settings were not written to the browser storage (' + error + ')');
      if (again) {
        again = false;
        Module.persist();
      }
    });
  };
})();
