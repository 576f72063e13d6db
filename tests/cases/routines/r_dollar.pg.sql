CREATE OR REPLACE PROCEDURE r_dollar() AS $body1$
  DECLARE v_s VARCHAR(20);
BEGIN
  v_s := '$$ and $body$';
END;
$body1$ LANGUAGE plpgsql;
