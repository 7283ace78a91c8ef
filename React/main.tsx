import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './index.css';

// Minimal root until the application core mounts its own tree here.
function AppRoot() {
  return <div className="h-full" data-app-root="" />;
}

const rootElement = document.getElementById('root');
if (rootElement) {
  createRoot(rootElement).render(
    <StrictMode>
      <AppRoot />
    </StrictMode>,
  );
}
