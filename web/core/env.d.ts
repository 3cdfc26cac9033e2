/// <reference types="vite/client" />

interface ImportMetaEnv {
  /** The service's production API base; the built-in base list starts with it. */
  readonly VITE_PELK_API_BASE?: string;
  /** Further built-in bases, comma-separated; empty by default. */
  readonly VITE_PELK_API_BASES_EXTRA?: string;
  /** The base older builds used; sessions stored for it keep their token. */
  readonly VITE_PELK_LEGACY_API_BASE?: string;
  /** Steam profile pages; Steam's sign-in page is on the same host. */
  readonly VITE_PELK_STEAM_PROFILE_BASE?: string;
  /** The staff dashboard the support console links to; port 3000 of its host by default. */
  readonly VITE_PELK_MONITORING_BASE?: string;
}
