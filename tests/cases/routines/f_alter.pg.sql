CREATE OR REPLACE  FUNCTION f_alter(vs VARCHAR(10) = 'a') RETURNS VARCHAR(20) AS $body$
  DECLARE v_t VARCHAR(20);
BEGIN
  vs := CAST(vs AS VARCHAR(10));
  v_t := vs || '$$';
END;
$body$ LANGUAGE plpgsql;
