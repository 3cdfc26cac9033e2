import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "../kit/start";
import { AppRoot } from "./AppRoot";

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <AppRoot />
  </StrictMode>,
);
