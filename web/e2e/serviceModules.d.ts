// The development service and media server are plain Node modules without type
// declarations; the tests that import them take their exports as they are.
declare module "*.mjs";
