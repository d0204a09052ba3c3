// The web tests' clips' decoder: the site's decoder module (its file named by the build in
// Module.webDecoderFile), instantiated under node and handed to the program as the page
// hands it.
Module.webDecoder = (() => {
  const bytes = require('fs').readFileSync(Module.webDecoderFile);
  const { exports } = new WebAssembly.Instance(new WebAssembly.Module(bytes), {
    env: { emscripten_notify_memory_growth() {} },
  });
  exports._initialize();
  return exports;
})();
