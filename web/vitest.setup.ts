import { configure } from "@testing-library/react";
import "@testing-library/jest-dom/vitest";

// A whole run renders in every core at once: a query that waits for the page gets more
// than a second, or a busy machine fails it for its timing alone.
configure({ asyncUtilTimeout: 5_000 });
