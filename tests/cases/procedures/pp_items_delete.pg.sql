create or replace function pp_items_delete_trigger_function()
returns trigger
as $$
begin
  insert into pp_log (msg) values ('deleted');
return null;
end;
$$ language plpgsql;

create or replace trigger pp_items_delete after delete 
on pp_items 
for each statement
execute procedure pp_items_delete_trigger_function();

 
