// The linter's rules for the project's JavaScript (tests/browser/check_javascript.mjs runs it):
// ESLint's recommended set, over the page's scripts in the browser and the rest under Node.
import js from "@eslint/js";
import globals from "globals";

export default [
  { ignores: ["build/", "node_modules/"] },
  js.configs.recommended,
  {
    // The page's script runs as a classic script beside Qt's loader, which defines QtLoader.
    files: ["browser/**/*.js"],
    languageOptions: {
      sourceType: "script",
      globals: { ...globals.browser, QtLoader: "readonly" },
    },
  },
  {
    files: ["**/*.mjs"],
    languageOptions: { sourceType: "module", globals: globals.node },
  },
];
