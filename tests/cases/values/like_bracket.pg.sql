CREATE OR REPLACE PROCEDURE val_like_bracket ( INOUT vlead INT DEFAULT NULL, INOUT vinner INT DEFAULT NULL, INOUT vescaped INT DEFAULT NULL) AS $$
BEGIN
  SELECT COUNT(*) INTO vlead FROM val_bracket_rows WHERE s SIMILAR TO '[\[]%';
  SELECT COUNT(*) INTO vinner FROM val_bracket_rows WHERE s SIMILAR TO '_[\[]1]';
  SELECT COUNT(*) INTO vescaped FROM val_bracket_rows WHERE s SIMILAR TO '[![]!%' ESCAPE '!';
END;
$$ LANGUAGE plpgsql;
