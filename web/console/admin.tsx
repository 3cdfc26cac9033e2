import { StrictMode } from "react";
import { createRoot } from "react-dom/client";

function ConsoleRoot() {
  return (
    <main className="console-root" data-testid="console-root">
      <h1>pelk · поддержка</h1>
    </main>
  );
}

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <ConsoleRoot />
  </StrictMode>,
);
