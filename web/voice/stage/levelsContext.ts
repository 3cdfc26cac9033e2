import { createContext } from "react";
import type { LevelFeed } from "../engine/voiceEngineTypes";

/** The engine's measured levels, read by each meter on its own. */
export const LevelsContext = createContext<LevelFeed | null>(null);
