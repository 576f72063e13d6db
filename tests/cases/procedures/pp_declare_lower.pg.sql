CREATE OR REPLACE PROCEDURE pp_declare_lower() AS $$
  declare v_a int;
begin
  v_a := 1;
end;
$$ LANGUAGE plpgsql;
