CREATE OR REPLACE  FUNCTION f_defaults(va INT = 1, vb INT = NULL ) RETURNS INT AS $$ DECLARE v_x INT;
 BEGIN v_x := va + vb; END;
$$ LANGUAGE plpgsql;