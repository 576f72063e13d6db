CREATE OR REPLACE PROCEDURE ls_else_pick ( vmode INT)
AS $$
BEGIN
  IF vmode = 1
  THEN
    UPDATE ls_else_rows SET tag = CASE WHEN id = 1 THEN 'x' ELSE tag END;
  ELSE
    DELETE FROM ls_else_rows WHERE id = vmode;
  END IF;
END;
$$ LANGUAGE plpgsql;
