/** The only two places where a Steam password belongs, named in the leaving dialog's tips. */
export const STEAM_PASSWORD_DOMAINS = [
  "steamcommunity.com",
  "store.steampowered.com",
] as const;
