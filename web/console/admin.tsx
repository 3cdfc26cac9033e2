import "../kit/start";
import "./console.css";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { TooltipLayer } from "../kit";
import { ConsoleApp } from "./ConsoleApp";

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <ConsoleApp />
    <TooltipLayer />
  </StrictMode>,
);
