import { createContext } from "react";

/** The community on screen, so a badge card can name it when the badge does not. */
export const CommunityContext = createContext<{
  id: string;
  name: string;
} | null>(null);
